-- Source of ZeltoCalendar.db: Indonesia's national public holidays (official
-- days off, not commemorative days) for 2006-2011. A holiday on the same date
-- every year is stored once with Year 0. A holiday of several consecutive days
-- is one row from DateStart to DateFinish (one row per month if it crossed a
-- month's end); DateFinish is 0 for a single day.
--
-- Moveable dates are those of the government's yearly holiday decrees; they
-- were checked against Easter (Good Friday = Easter - 2, Ascension = Easter +
-- 39), the new and full moons (Imlek, Nyepi, Waisak) and the Hijri calendar
-- (the decreed day of an Islamic holiday may differ by one from a computed
-- one, e.g. Idul Fitri 1430 H: 1 Syawal fell on 20 September 2009, the
-- decreed days off were 21-22 September).

CREATE TABLE SpecialDate (
  Month       INTEGER NOT NULL,
  Year        INTEGER NOT NULL,
  DateStart   INTEGER NOT NULL,
  DateFinish  INTEGER NOT NULL DEFAULT 0,
  Description TEXT    NOT NULL
);

BEGIN;

-- Every year
INSERT INTO SpecialDate VALUES (1, 0, 1, 0, 'Tahun Baru Masehi');
INSERT INTO SpecialDate VALUES (8, 0, 17, 0, 'Hari Proklamasi Kemerdekaan RI');
INSERT INTO SpecialDate VALUES (12, 0, 25, 0, 'Hari Raya Natal');

-- 2006
INSERT INTO SpecialDate VALUES (1, 2006, 10, 0, 'Hari Raya Idul Adha 1426 H');
INSERT INTO SpecialDate VALUES (1, 2006, 29, 0, 'Tahun Baru Imlek 2557');
INSERT INTO SpecialDate VALUES (1, 2006, 31, 0, 'Tahun Baru Hijriyah 1427 H');
INSERT INTO SpecialDate VALUES (3, 2006, 30, 0, 'Hari Raya Nyepi Tahun Baru Saka 1928');
INSERT INTO SpecialDate VALUES (4, 2006, 10, 0, 'Maulid Nabi Muhammad SAW');
INSERT INTO SpecialDate VALUES (4, 2006, 14, 0, 'Wafat Isa Al Masih');
INSERT INTO SpecialDate VALUES (5, 2006, 13, 0, 'Hari Raya Waisak 2550');
INSERT INTO SpecialDate VALUES (5, 2006, 25, 0, 'Kenaikan Isa Al Masih');
INSERT INTO SpecialDate VALUES (8, 2006, 21, 0, 'Isra Mi''raj Nabi Muhammad SAW');
INSERT INTO SpecialDate VALUES (10, 2006, 24, 25, 'Hari Raya Idul Fitri 1427 H');
INSERT INTO SpecialDate VALUES (12, 2006, 31, 0, 'Hari Raya Idul Adha 1427 H');

-- 2007
INSERT INTO SpecialDate VALUES (1, 2007, 20, 0, 'Tahun Baru Hijriyah 1428 H');
INSERT INTO SpecialDate VALUES (2, 2007, 18, 0, 'Tahun Baru Imlek 2558');
INSERT INTO SpecialDate VALUES (3, 2007, 19, 0, 'Hari Raya Nyepi Tahun Baru Saka 1929');
INSERT INTO SpecialDate VALUES (3, 2007, 31, 0, 'Maulid Nabi Muhammad SAW');
INSERT INTO SpecialDate VALUES (4, 2007, 6, 0, 'Wafat Isa Al Masih');
INSERT INTO SpecialDate VALUES (5, 2007, 17, 0, 'Kenaikan Isa Al Masih');
INSERT INTO SpecialDate VALUES (6, 2007, 1, 0, 'Hari Raya Waisak 2551');
INSERT INTO SpecialDate VALUES (8, 2007, 11, 0, 'Isra Mi''raj Nabi Muhammad SAW');
INSERT INTO SpecialDate VALUES (10, 2007, 13, 14, 'Hari Raya Idul Fitri 1428 H');
INSERT INTO SpecialDate VALUES (12, 2007, 20, 0, 'Hari Raya Idul Adha 1428 H');

-- 2008
INSERT INTO SpecialDate VALUES (1, 2008, 10, 0, 'Tahun Baru Hijriyah 1429 H');
INSERT INTO SpecialDate VALUES (2, 2008, 7, 0, 'Tahun Baru Imlek 2559');
INSERT INTO SpecialDate VALUES (3, 2008, 7, 0, 'Hari Raya Nyepi Tahun Baru Saka 1930');
INSERT INTO SpecialDate VALUES (3, 2008, 20, 0, 'Maulid Nabi Muhammad SAW');
INSERT INTO SpecialDate VALUES (3, 2008, 21, 0, 'Wafat Isa Al Masih');
INSERT INTO SpecialDate VALUES (5, 2008, 1, 0, 'Kenaikan Isa Al Masih');
INSERT INTO SpecialDate VALUES (5, 2008, 20, 0, 'Hari Raya Waisak 2552');
INSERT INTO SpecialDate VALUES (7, 2008, 30, 0, 'Isra Mi''raj Nabi Muhammad SAW');
INSERT INTO SpecialDate VALUES (10, 2008, 1, 2, 'Hari Raya Idul Fitri 1429 H');
INSERT INTO SpecialDate VALUES (12, 2008, 8, 0, 'Hari Raya Idul Adha 1429 H');
INSERT INTO SpecialDate VALUES (12, 2008, 29, 0, 'Tahun Baru Hijriyah 1430 H');

-- 2009
INSERT INTO SpecialDate VALUES (1, 2009, 26, 0, 'Tahun Baru Imlek 2560');
INSERT INTO SpecialDate VALUES (3, 2009, 9, 0, 'Maulid Nabi Muhammad SAW');
INSERT INTO SpecialDate VALUES (3, 2009, 26, 0, 'Hari Raya Nyepi Tahun Baru Saka 1931');
INSERT INTO SpecialDate VALUES (4, 2009, 10, 0, 'Wafat Isa Al Masih');
INSERT INTO SpecialDate VALUES (5, 2009, 9, 0, 'Hari Raya Waisak 2553');
INSERT INTO SpecialDate VALUES (5, 2009, 21, 0, 'Kenaikan Isa Al Masih');
INSERT INTO SpecialDate VALUES (7, 2009, 20, 0, 'Isra Mi''raj Nabi Muhammad SAW');
INSERT INTO SpecialDate VALUES (9, 2009, 21, 22, 'Hari Raya Idul Fitri 1430 H');
INSERT INTO SpecialDate VALUES (11, 2009, 27, 0, 'Hari Raya Idul Adha 1430 H');
INSERT INTO SpecialDate VALUES (12, 2009, 18, 0, 'Tahun Baru Hijriyah 1431 H');

-- 2010
INSERT INTO SpecialDate VALUES (2, 2010, 14, 0, 'Tahun Baru Imlek 2561');
INSERT INTO SpecialDate VALUES (2, 2010, 26, 0, 'Maulid Nabi Muhammad SAW');
INSERT INTO SpecialDate VALUES (3, 2010, 16, 0, 'Hari Raya Nyepi Tahun Baru Saka 1932');
INSERT INTO SpecialDate VALUES (4, 2010, 2, 0, 'Wafat Isa Al Masih');
INSERT INTO SpecialDate VALUES (5, 2010, 13, 0, 'Kenaikan Isa Al Masih');
INSERT INTO SpecialDate VALUES (5, 2010, 28, 0, 'Hari Raya Waisak 2554');
INSERT INTO SpecialDate VALUES (7, 2010, 10, 0, 'Isra Mi''raj Nabi Muhammad SAW');
INSERT INTO SpecialDate VALUES (9, 2010, 10, 11, 'Hari Raya Idul Fitri 1431 H');
INSERT INTO SpecialDate VALUES (11, 2010, 17, 0, 'Hari Raya Idul Adha 1431 H');
INSERT INTO SpecialDate VALUES (12, 2010, 7, 0, 'Tahun Baru Hijriyah 1432 H');

-- 2011
INSERT INTO SpecialDate VALUES (2, 2011, 3, 0, 'Tahun Baru Imlek 2562');
INSERT INTO SpecialDate VALUES (2, 2011, 15, 0, 'Maulid Nabi Muhammad SAW');
INSERT INTO SpecialDate VALUES (3, 2011, 5, 0, 'Hari Raya Nyepi Tahun Baru Saka 1933');
INSERT INTO SpecialDate VALUES (4, 2011, 22, 0, 'Wafat Isa Al Masih');
INSERT INTO SpecialDate VALUES (5, 2011, 17, 0, 'Hari Raya Waisak 2555');
INSERT INTO SpecialDate VALUES (6, 2011, 2, 0, 'Kenaikan Isa Al Masih');
INSERT INTO SpecialDate VALUES (6, 2011, 29, 0, 'Isra Mi''raj Nabi Muhammad SAW');
INSERT INTO SpecialDate VALUES (8, 2011, 30, 31, 'Hari Raya Idul Fitri 1432 H');
INSERT INTO SpecialDate VALUES (11, 2011, 6, 0, 'Hari Raya Idul Adha 1432 H');
INSERT INTO SpecialDate VALUES (11, 2011, 27, 0, 'Tahun Baru Hijriyah 1433 H');

COMMIT;
