// LoadPicture: reads the file whole, decodes it, and writes the pixels into a
// fresh compatible bitmap.
#include "platform/gdi/LoadPicture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/gdi/GdiObjects.h"
#include "platform/shell/ErrObject.h"
#include "platform/shell/GifDecoder.h"

namespace plat {

namespace {

// Far beyond any picture the program shows; a bigger file is not read.
constexpr off_t kMaxFileBytes = off_t{256} << 20;

[[noreturn]] void RaiseFileNotFound() {
    throw ErrObject(kErrFileNotFound, "", "File not found");
}
[[noreturn]] void RaiseInvalidPicture() {
    throw ErrObject(kErrInvalidPicture, "", "Invalid picture");
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    // 1. Only a regular file can be a picture. Looking before opening means a
    // device is never opened (opening one may do something of its own) and a
    // FIFO with no writer cannot block us.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) RaiseFileNotFound();
    if (!S_ISREG(st.st_mode)) RaiseInvalidPicture();

    // 2. The name may have been replaced since: open without waiting for a
    // writer or taking a terminal, and look again at what was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) RaiseFileNotFound();
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    if (::fstat(fd, &st) != 0) RaiseFileNotFound();
    if (!S_ISREG(st.st_mode)) RaiseInvalidPicture();
    if (st.st_size > kMaxFileBytes) RaiseInvalidPicture();
    // Plain blocking reads from here: a file system may honour the flag even
    // for regular files and answer "try again".
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) RaiseFileNotFound();

    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) RaiseFileNotFound();
        if (n == 0) break;  // the file shrank under us: decode what is there
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

std::shared_ptr<StdPicture> MakePicture(const detail::GifImage& image) {
    const HDC screen = detail::CreateDisplayDC();
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, image.width, image.height);
    DeleteDC(screen);
    if (!bitmap) throw ErrObject(7, "", "Out of memory");
    auto picture = std::make_shared<StdPicture>(bitmap, image.transparentColor);

    detail::BitmapObject* object = detail::FindBitmap(bitmap);
    const detail::Surface surface = object != nullptr ? object->View() : detail::Surface{};
    if (surface.width != image.width || surface.height != image.height)
        throw ErrObject(7, "", "Out of memory");
    const COLORREF* src = image.pixels.data();
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) surface.Set(x, y, *src++);
    return picture;
}

}  // namespace

std::shared_ptr<StdPicture> LoadPictureFromMemory(std::span<const uint8_t> bytes) {
    const std::optional<detail::GifImage> image = detail::DecodeGif(bytes);
    if (!image) RaiseInvalidPicture();
    return MakePicture(*image);
}

std::shared_ptr<StdPicture> LoadPicture(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    return LoadPictureFromMemory(bytes);
}

}  // namespace plat
