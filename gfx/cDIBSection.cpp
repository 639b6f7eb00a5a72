// The DIB section: creation, copying in and out through its memory DC,
// bitmap files, resampling and noise.
#include "gfx/cDIBSection.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>

#include "platform/shell/ErrObject.h"
#include "platform/win/Win.h"

using namespace plat;

namespace {

constexpr int32_t kErrCannotOpenFile = 17;
// File header (14 bytes) + info header (40) + one colour entry (4).
constexpr uint32_t kPixelOffset = 58;

int64_t ScanLineBytes(int64_t width) {
    return (3 * width + 3) & ~int64_t{3};
}

void PutLe16(uint8_t*& p, uint16_t v) {
    *p++ = static_cast<uint8_t>(v);
    *p++ = static_cast<uint8_t>(v >> 8);
}
void PutLe32(uint8_t*& p, uint32_t v) {
    for (int i = 0; i < 4; ++i) *p++ = static_cast<uint8_t>(v >> (8 * i));
}

// A write counts only when every byte asked for was written.
bool WriteAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

uint8_t RoundToByte(float v) {
    const float r = std::nearbyint(v);
    return static_cast<uint8_t>(std::clamp(r, 0.0f, 255.0f));
}

}  // namespace

cDIBSection::~cDIBSection() {
    ClearUp();
}

void cDIBSection::UseDrawDib(bool on) {
    if (on) {
        if (!m_hDD) m_hDD = DrawDibOpen();
    } else if (m_hDD) {
        DrawDibClose(m_hDD);
        m_hDD = HDRAWDIB();
    }
}

int32_t cDIBSection::BytesPerScanLine() const {
    return static_cast<int32_t>(ScanLineBytes(m_tBI.bmiHeader.biWidth));
}

bool cDIBSection::CreateDIB(HDC lHDC, int32_t lWidth, int32_t lHeight, HBITMAP& hDib) {
    BITMAPINFOHEADER& h = m_tBI.bmiHeader;
    h = BITMAPINFOHEADER{};
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = lWidth;
    h.biHeight = lHeight;
    h.biPlanes = 1;
    h.biBitCount = 24;
    h.biCompression = BI_RGB;
    const int64_t imageSize = ScanLineBytes(lWidth) * lHeight;
    h.biSizeImage = static_cast<DWORD>(imageSize);
    m_tBI.bmiColors[0] = RGBQUAD{};

    // A negative height would ask for a top-down bitmap, which nothing here
    // expects; sizes whose bytes do not fit 32 bits cannot be addressed.
    if (lWidth <= 0 || lHeight <= 0 || imageSize > INT32_MAX) {
        hDib = HBITMAP();
        return false;
    }
    void* bits = nullptr;
    hDib = CreateDIBSection(lHDC, &m_tBI, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_lPtr = hDib ? static_cast<uint8_t*>(bits) : nullptr;
    return static_cast<bool>(hDib);
}

bool cDIBSection::Create(int32_t lWidth, int32_t lHeight) {
    // 1. Forget what is held, keeping the drawing-library choice.
    const bool useDrawDib = UseDrawDib();
    ClearUp();
    // 2. A memory DC compatible with the screen.
    m_hDC = CreateCompatibleDC(HDC());
    if (!m_hDC) return false;
    // 3. The bitmap, selected into it.
    if (CreateDIB(m_hDC, lWidth, lHeight, m_hDIb)) {
        m_dibSelected.emplace(m_hDC, m_hDIb);
        UseDrawDib(useDrawDib);
        return true;
    }
    DeleteDC(m_hDC);
    m_hDC = HDC();
    return false;
}

void cDIBSection::CreateFromPicture(const StdPicture& picThis) {
    BITMAP info;
    if (GetObject(picThis.Handle(), sizeof info, &info) == 0) return;
    if (!Create(info.bmWidth, info.bmHeight)) return;

    const HWND desktop = GetDesktopWindow();
    const HDC screen = GetDC(desktop);
    const HDC source = CreateCompatibleDC(screen);
    ReleaseDC(desktop, screen);
    {
        ScopedSelect selected(source, picThis.Handle());
        LoadPictureBlt(source, 0, 0, -1, -1, SRCCOPY);
    }
    DeleteDC(source);
}

void cDIBSection::LoadPictureBlt(HDC lHDC, int32_t lSrcLeft, int32_t lSrcTop, int32_t lSrcWidth,
                                 int32_t lSrcHeight, DWORD eRop) {
    if (lSrcWidth < 0) lSrcWidth = Width();
    if (lSrcHeight < 0) lSrcHeight = Height();
    BitBlt(m_hDC, 0, 0, lSrcWidth, lSrcHeight, lHDC, lSrcLeft, lSrcTop, eRop);
}

void cDIBSection::PaintPicture(HDC lHDC, int32_t lDestLeft, int32_t lDestTop, int32_t lDestWidth,
                               int32_t lDestHeight, int32_t lSrcLeft, int32_t lSrcTop, DWORD eRop) {
    if (lDestWidth < 0) lDestWidth = Width();
    if (lDestHeight < 0) lDestHeight = Height();
    if (m_hDD) {
        DrawDibDraw(m_hDD, lHDC, lDestLeft, lDestTop, lDestWidth, lDestHeight, &m_tBI.bmiHeader,
                    m_lPtr, lSrcLeft, lSrcTop, lDestWidth, lDestHeight, 0);
    } else {
        BitBlt(lHDC, lDestLeft, lDestTop, lDestWidth, lDestHeight, m_hDC, lSrcLeft, lSrcTop, eRop);
    }
}

bool cDIBSection::SavePicture(const std::string& sFileName) {
    // 1. Create or truncate the file.
    const int fd = ::open(sFileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // 2. Say why when it cannot be opened, in the system's words.
    if (fd < 0) {
        std::string text = std::strerror(errno);
        if (text.size() > 256) text.resize(256);
        RaiseError(kErrCannotOpenFile, "cDIBSection", std::move(text));
    }

    const BITMAPINFOHEADER& h = m_tBI.bmiHeader;
    // 3. The file header.
    uint8_t fileHeader[14];
    uint8_t* p = fileHeader;
    PutLe16(p, 0x4D42);  // "BM"
    PutLe32(p, h.biSizeImage + kPixelOffset);
    PutLe16(p, 0);
    PutLe16(p, 0);
    PutLe32(p, kPixelOffset);
    // 4. The info header and its zero colour entry.
    uint8_t infoHeader[44];
    p = infoHeader;
    PutLe32(p, h.biSize);
    PutLe32(p, static_cast<uint32_t>(h.biWidth));
    PutLe32(p, static_cast<uint32_t>(h.biHeight));
    PutLe16(p, h.biPlanes);
    PutLe16(p, h.biBitCount);
    PutLe32(p, h.biCompression);
    PutLe32(p, h.biSizeImage);
    PutLe32(p, static_cast<uint32_t>(h.biXPelsPerMeter));
    PutLe32(p, static_cast<uint32_t>(h.biYPelsPerMeter));
    PutLe32(p, h.biClrUsed);
    PutLe32(p, h.biClrImportant);
    const RGBQUAD& q = m_tBI.bmiColors[0];
    *p++ = q.rgbBlue;
    *p++ = q.rgbGreen;
    *p++ = q.rgbRed;
    *p++ = q.rgbReserved;

    // 5. The pixel rows as held, bottom-up with their padding. Once the
    // bitmap is gone the header still holds its size but there are no bits
    // to write: that counts as a failed write.
    bool ok =
        WriteAll(fd, fileHeader, sizeof fileHeader) && WriteAll(fd, infoHeader, sizeof infoHeader);
    if (ok && h.biSizeImage > 0) ok = m_lPtr != nullptr && WriteAll(fd, m_lPtr, h.biSizeImage);
    ::close(fd);
    return ok;
}

void cDIBSection::RandomiseBits(bool bGray) {
    if (m_lPtr == nullptr) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::mt19937 generator(static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now).count() % 86'400'000'000));
    std::uniform_real_distribution<float> random(0.0f, 1.0f);
    auto next = [&] { return RoundToByte(random(generator) * 255.0f); };

    const int32_t stride = BytesPerScanLine();
    for (int32_t y = 0; y < Height(); ++y) {
        uint8_t* row = m_lPtr + static_cast<ptrdiff_t>(y) * stride;
        for (int32_t x = 0; x < Width(); ++x) {
            uint8_t* px = row + 3 * x;
            if (bGray) {
                px[0] = px[1] = px[2] = next();
            } else {
                px[0] = 0;
                px[1] = next();
                px[2] = next();
            }
        }
    }
}

void cDIBSection::ClearUp() {
    if (m_hDC) {
        if (m_hDIb) {
            m_dibSelected.reset();
            DeleteObject(m_hDIb);
        }
        DeleteDC(m_hDC);
    }
    m_hDC = HDC();
    m_hDIb = HBITMAP();
    m_lPtr = nullptr;
    UseDrawDib(false);
}

std::unique_ptr<cDIBSection> cDIBSection::Resample(int32_t lNewHeight, int32_t lNewWidth) const {
    // 1. The new bitmap.
    auto result = std::make_unique<cDIBSection>();
    if (!result->Create(lNewWidth, lNewHeight)) return nullptr;

    // 2. Same size: a plain copy.
    if (lNewWidth == Width() && lNewHeight == Height()) {
        result->LoadPictureBlt(m_hDC, 0, 0, Width(), Height(), SRCCOPY);
        return result;
    }
    if (m_lPtr == nullptr) return result;

    // 3. Bilinear: the scales divide by the new size (not the new size - 1),
    // in double and kept as single. Rows are taken in memory order. A source
    // one pixel wide or high has no right or lower neighbour: the last
    // column or row stands in for it, so nothing outside the bitmap is read.
    const float xScale = static_cast<float>(static_cast<double>(Width() - 1) / lNewWidth);
    const float yScale = static_cast<float>(static_cast<double>(Height() - 1) / lNewHeight);
    const int32_t lastX = Width() - 1;
    const int32_t lastY = Height() - 1;
    const int32_t srcStride = BytesPerScanLine();
    const int32_t dstStride = result->BytesPerScanLine();
    const uint8_t* src = m_lPtr;
    uint8_t* dst = result->DIBSectionBitsPtr();

    for (int32_t y = 0; y < lNewHeight; ++y) {
        const float sy = yScale * static_cast<float>(y);
        const int32_t iy = std::min(static_cast<int32_t>(std::floor(sy)), lastY);
        const float fy = sy - static_cast<float>(iy);
        const uint8_t* top = src + static_cast<ptrdiff_t>(iy) * srcStride;
        const uint8_t* bottom = src + static_cast<ptrdiff_t>(std::min(iy + 1, lastY)) * srcStride;
        uint8_t* out = dst + static_cast<ptrdiff_t>(y) * dstStride;
        for (int32_t x = 0; x < lNewWidth; ++x) {
            const float sx = xScale * static_cast<float>(x);
            const int32_t ix = std::min(static_cast<int32_t>(std::floor(sx)), lastX);
            const float fx = sx - static_cast<float>(ix);
            const int32_t left = 3 * ix;
            const int32_t right = 3 * std::min(ix + 1, lastX);
            for (int c = 0; c < 3; ++c) {
                const float l = std::nearbyint((1.0f - fy) * top[left + c] + fy * bottom[left + c]);
                const float r =
                    std::nearbyint((1.0f - fy) * top[right + c] + fy * bottom[right + c]);
                out[3 * x + c] = RoundToByte((1.0f - fx) * l + fx * r);
            }
        }
    }
    return result;
}
