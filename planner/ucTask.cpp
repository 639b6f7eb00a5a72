#include "planner/ucTask.h"

#include <algorithm>
#include <utility>

#include "platform/controls/Label.h"
#include "platform/controls/Line.h"
#include "platform/controls/TextBox.h"
#include "platform/win/Win.h"

using namespace plat;

namespace {

// Places of a row's pieces, in twips; row i lies kRowPitch * i further down.
constexpr int kLabelTop = 135, kLabelWidth = 550, kLabelHeight = 195;
constexpr int kRuleTop = 15, kFirstRuleTop = 25, kRuleLeft = 50, kRuleRight = 650;
constexpr int kMarkerLeft = 715, kMarkerWidth = 150;
constexpr int kBoxTop = 30, kBoxHeight = 415;
constexpr int kNoteLeft = 800;

bool IsHour(int hour) {
    return hour >= 0 && hour < ucTask::kHours;
}

}  // namespace

bool ucTask::HasContent(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c != ' '; });
}

ucTask::ucTask(Container* parent, std::string name)
    : UserControl(parent, "ucTask", std::move(name)) {
    // 1. The font the rows inherit, and the fixed size.
    SetFont(std::make_shared<StdFont>("Tahoma", 8.25));
    Move(Left(), Top(), kWidth, kHeight);
    // 2. The rows.
    BuildRows();
    // 3. Note boxes as wide as the sheet leaves them, light yellow.
    FitNoteBoxes();
}

void ucTask::BuildRows() {
    lblHours.assign(kHours, nullptr);
    lineHours.assign(kHours, nullptr);
    txtBetween.assign(kHours, nullptr);
    txtTask.assign(kHours, nullptr);
    for (int16_t i = 0; i < kHours; ++i) {
        int rowTop = kRowPitch * i;

        Label& hourLabel = Add<Label>("lblHours");
        hourLabel.SetIndex(i);
        hourLabel.Move(0, kLabelTop + rowTop, kLabelWidth, kLabelHeight);
        hourLabel.SetBackStyle(vbTransparent);
        hourLabel.SetAlignment(vbRightJustify);
        hourLabel.SetCaption(std::to_string(i) + ":00");
        lblHours[i] = &hourLabel;

        Line& rule = Add<Line>("lineHours");
        rule.SetIndex(i);
        int ruleY = i == 0 ? kFirstRuleTop : kRuleTop + rowTop;
        rule.SetPoints(kRuleLeft, ruleY, kRuleRight, ruleY);
        rule.SetBorderColor(kRuleColor);
        lineHours[i] = &rule;

        // The marker only shows a colour: disabled, it never takes the focus
        // or a click away from the note beside it.
        TextBox& marker = Add<TextBox>("txtBetween");
        marker.SetIndex(i);
        marker.Move(kMarkerLeft, kBoxTop + rowTop, kMarkerWidth, kBoxHeight);
        marker.SetBackColor(kMarkerEmpty);
        marker.SetTabStop(false);
        marker.SetLocked(true);
        marker.SetEnabled(false);
        txtBetween[i] = &marker;

        // Created after its marker, the note lies in front where they overlap.
        TextBox& note = Add<TextBox>("txtTask");
        note.SetIndex(i);
        note.Move(kNoteLeft, kBoxTop + rowTop, kWidth - kNoteLeft, kBoxHeight);
        note.GotFocus = [this, i] { NoteGotFocus(i); };
        note.LostFocus = [this, i] { NoteLostFocus(i); };
        note.KeyDown = [this, i](int& keyCode, int /*shift*/) { NoteKeyDown(i, keyCode); };
        txtTask[i] = &note;
    }
}

void ucTask::FitNoteBoxes() {
    for (TextBox* note : txtTask) {
        note->SetWidth(Width() - note->Left());
        note->SetBackColor(kNoteBackColor);
    }
}

void ucTask::GeometryChanged(const RECT& oldPixelRect) {
    UserControl::GeometryChanged(oldPixelRect);
    // The size is fixed whatever the container asks.
    if (Width() != kWidth || Height() != kHeight) Move(Left(), Top(), kWidth, kHeight);
}

void ucTask::ResetTaskDescription() {
    for (int16_t i = 0; i < kHours; ++i) {
        txtTask[i]->SetText("");
        txtBetween[i]->SetBackColor(kMarkerEmpty);
    }
}

void ucTask::SetTaskDescription(const int16_t& hour, const std::string& text) {
    // An hour from a damaged store must not reach past the rows.
    if (!IsHour(hour)) return;
    txtTask[hour]->SetText(text);
    txtBetween[hour]->SetBackColor(kMarkerNote);
}

int16_t ucTask::FocusedHour() const {
    HWND focus = GetFocus();
    for (int16_t i = 0; i < kHours; ++i)
        if (txtTask[i]->hWnd() == focus) return i;
    return -1;
}

void ucTask::NoteGotFocus(int16_t hour) {
    if (TaskFocusChange) TaskFocusChange(hour);
}

void ucTask::NoteKeyDown(int16_t hour, int& keyCode) {
    // 1. Only the up and down arrows move between the notes; they stop at
    //    the first and the last hour.
    int16_t target;
    if (keyCode == VK_DOWN)
        target = hour == kHours - 1 ? hour : static_cast<int16_t>(hour + 1);
    else if (keyCode == VK_UP)
        target = hour == 0 ? hour : static_cast<int16_t>(hour - 1);
    else
        return;
    // 2. The box has no use for the key itself.
    keyCode = 0;
    // 3. Moving the focus raises the lost and gained events of the two
    //    boxes; at either end the focus stays where it is, and the event
    //    below still tells the container which row to keep in view.
    if (!m_alive.Survives([&] { txtTask[target]->SetFocus(); })) return;
    if (TaskFocusChange) TaskFocusChange(target);
}

void ucTask::NoteLostFocus(int16_t hour) {
    TextBox& note = *txtTask[hour];
    // 1. The marker shows whether anything but blanks was written.
    std::string text = note.Text();
    txtBetween[hour]->SetBackColor(HasContent(text) ? kMarkerNote : kMarkerEmpty);
    // 2. A long note shows its beginning again.
    note.SetSelStart(0);
    // 3. Tell the container, with the text as typed.
    if (TaskLostFocus) TaskLostFocus(hour, text);
}
