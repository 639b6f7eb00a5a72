// A list of the sub-folders of a folder, as the classic directory list box
// offers it: Path is the folder, List(0) … List(ListCount − 1) are the full
// paths of its sub-folders sorted by name (byte order, so upper case before
// lower case), and List(−1), List(−2) … are the folder itself and its
// ancestors up to the root. Folders whose names start with '.' are hidden
// on this system and are left out. A path that is missing or cannot be
// read lists nothing.
//
// It is drawn as a plain list of folder names with the current entry
// highlighted; a click picks an entry.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/WindowedControl.h"

namespace plat {

class DirListBox : public WindowedControl {
  public:
    // Starts at the process's working folder.
    DirListBox(Container* parent, std::string name);

    const std::string& Path() const { return path_; }
    // Lists the sub-folders of `path` (no trailing '/', except the root) and
    // makes the folder itself the current entry (ListIndex −1).
    void SetPath(const std::string& path);
    // Reads the folder again.
    void Refresh();

    int ListCount() const { return static_cast<int>(subFolders_.size()); }
    // "" for an index outside −(depth of Path) … ListCount − 1.
    std::string List(int index) const;
    int ListIndex() const { return listIndex_; }
    void SetListIndex(int index);

    // Path has changed.
    std::function<void()> Change;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

  private:
    int ItemHeight() const;
    void Paint(HDC dc);

    std::string path_;
    std::vector<std::string> names_;       // sub-folder names, sorted
    std::vector<std::string> subFolders_;  // their full paths
    std::vector<std::string> ancestors_;   // Path, its parent, … the root
    int listIndex_ = -1;
};

}  // namespace plat
