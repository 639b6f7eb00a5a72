// The program's two settings, kept in row 1 of SkinConfig in the task file:
// the chosen skin and the window position. Failures are silent: a read that
// fails gives the empty text or 0, a write that fails changes nothing.
#pragma once

#include <cstdint>
#include <string>

namespace modSettings {

// Each read returns the value of the last SkinConfig row read.
std::string GetSelectedSkin();
int16_t GetLeftPosition();
int16_t GetTopPosition();

void SetSelectedSkin(const std::string& skinName);
void SetLeftPosition(int16_t left);
void SetTopPosition(int16_t top);

// Left, then top, each on its own connection.
void SaveWindowPosition(int16_t left, int16_t top);

}  // namespace modSettings
