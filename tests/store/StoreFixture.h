// A fresh temporary application folder holding databases made from
// data/*.sql, so that no test touches the build tree's files; and small raw
// helpers to set up or inspect a file behind the component's back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class TempAppFolder {
public:
    TempAppFolder();  // makes both databases and points the application folder here
    ~TempAppFolder();
    TempAppFolder(const TempAppFolder&) = delete;
    TempAppFolder& operator=(const TempAppFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string CalendarDb() const { return (path_ / "ZeltoCalendar.db").string(); }
    std::string TaskDb() const { return (path_ / "ZeltoTask.dll").string(); }

private:
    std::filesystem::path path_;
};

// Runs SQL on a file directly through the engine; fails the test on error.
void ExecRaw(const std::string& file, const std::string& sql);

// The first column of the first row as text, "<none>" without a row, "<null>" for NULL.
std::string QueryRaw(const std::string& file, const std::string& sql);

// Makes a database file from one of the SQL sources in data/.
void MakeDbFromSource(const std::string& file, const std::string& sourceName);

// Runs `body` as a user without privileges and returns what it returns. Root
// reads and writes whatever the permission bits say, so as root the body runs
// in a child process that gives root up, after `folder` and everything in it
// are handed to that user; otherwise it runs here. The body reports through
// its result only: a failed assertion inside a child would be lost.
std::string AsUnprivilegedUser(const std::filesystem::path& folder,
                               const std::function<std::string()>& body);

// A way a database file can be unreadable, applied to the file at a path.
struct SpoiledFile {
    const char* what;
    std::function<void(const std::string& file)> spoil;
};

// Missing, empty, text, random bytes, pages after the schema damaged (the
// statement compiles and its rows fail), without `table`, a folder.
std::vector<SpoiledFile> UnreadableFiles(const std::string& table);

// A calendar file whose SpecialDate lacks DateFinish, with one row each in
// December 2009 and January 2006 that would otherwise be listed.
void DropDateFinish(const std::string& calendarFile);

class StoreTest : public ::testing::Test {
protected:
    TempAppFolder folder;
};
