#include "platform/controls/DirListBox.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/gdi/ScopedDCState.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The names of the visible sub-folders, sorted; none when the folder cannot
// be read. Entries that fail on the way are skipped, not fatal.
std::vector<std::string> ReadSubFolders(const std::string& folder) {
    std::vector<std::string> names;
    if (folder.empty()) return names;
    std::error_code error;
    fs::directory_iterator it(folder, error), end;
    for (; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code kindError;
        if (it->is_directory(kindError)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The folder itself, then each parent up to the root ("a/b" gives "a/b", "a").
std::vector<std::string> Ancestors(const std::string& folder) {
    std::vector<std::string> out;
    std::string at = folder;
    while (!at.empty()) {
        out.push_back(at);
        size_t slash = at.find_last_of('/');
        if (slash == std::string::npos || at == "/") break;
        at = slash == 0 ? "/" : at.substr(0, slash);
    }
    return out;
}

}  // namespace

DirListBox::DirListBox(Container* parent, std::string name)
    : WindowedControl(parent, "DirListBox", std::move(name), 0, WS_EX_CLIENTEDGE) {
    SetBackColor(kSysWindow);
    SetForeColor(kSysWindowText);
    std::error_code error;
    fs::path working = fs::current_path(error);
    SetPath(error ? std::string() : working.string());
}

void DirListBox::SetPath(const std::string& path) {
    std::string normalised = WithoutTrailingSlash(path);
    bool changed = normalised != path_;
    path_ = std::move(normalised);
    Refresh();
    if (changed && Change) Change();
}

void DirListBox::Refresh() {
    names_ = ReadSubFolders(path_);
    subFolders_.clear();
    for (const std::string& name : names_) subFolders_.push_back(Join(path_, name));
    ancestors_ = Ancestors(path_);
    listIndex_ = -1;
    InvalidateRect(hWnd(), nullptr, TRUE);
}

std::string DirListBox::List(int index) const {
    if (index >= 0) return index < ListCount() ? subFolders_[index] : std::string();
    size_t up = static_cast<size_t>(-(index + 1));
    return up < ancestors_.size() ? ancestors_[up] : std::string();
}

void DirListBox::SetListIndex(int index) {
    if (List(index).empty() || index == listIndex_) return;
    listIndex_ = index;
    InvalidateRect(hWnd(), nullptr, TRUE);
}

int DirListBox::ItemHeight() const {
    return std::max(1, Font()->PixelHeight() + 2);
}

void DirListBox::Paint(HDC dc) {
    RECT client;
    GetClientRect(hWnd(), &client);
    COLORREF back = 0, fore = 0;
    OleTranslateColor(BackColor(), nullptr, &back);
    OleTranslateColor(ForeColor(), nullptr, &fore);
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(dc, &client, brush);
    DeleteObject(brush);

    ScopedDCState saved(dc);
    SelectObject(dc, Font()->Handle());
    SetBkMode(dc, TRANSPARENT);
    int height = ItemHeight();
    for (int i = 0; i < ListCount() && i * height < client.bottom; ++i) {
        RECT row{0, i * height, client.right, (i + 1) * height};
        bool selected = i == listIndex_;
        if (selected) FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : fore);
        RECT text = row;
        text.left += 2;
        DrawText(dc, names_[i], -1, &text,
                 DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

LRESULT DirListBox::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_ERASEBKGND:
            return 1;  // painted with the rows
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hWnd(), &ps);
            Paint(dc);
            EndPaint(hWnd(), &ps);
            return 0;
        }
        case WM_LBUTTONDOWN: {
            int row = GET_Y_LPARAM(lParam) / ItemHeight();
            if (row >= 0 && row < ListCount()) SetListIndex(row);
            break;
        }
        default:
            break;
    }
    return WindowedControl::HandleMessage(msg, wParam, lParam);
}

}  // namespace plat
