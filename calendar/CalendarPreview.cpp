#include "calendar/CalendarPreview.h"

#include "calendar/ucCalendar.h"
#include "platform/win/Win.h"

using namespace plat;

namespace CalendarPreview {

std::unique_ptr<Form> CreateCalendarPreview() {
    auto form = std::make_unique<Form>("frmCalendarPreview");
    form->SetCaption("Zelto Indonesian Calendar");

    // The main window keeps a navy title strip in its property store.
    PropertyBag stored;
    stored.WriteProperty<long long>("CalendarTitleBackColor", 0x00800000,
                                    ucCalendar::kDefaultTitleBackColor);
    form->StoreProperties("ucCalendar1", stored);
    form->Add<ucCalendar>("ucCalendar1");

    // Size the frame around the control: the inside must be exactly its size.
    form->Move(0, 0, ucCalendar::kWidth, ucCalendar::kHeight);
    RECT window, client;
    GetWindowRect(form->hWnd(), &window);
    GetClientRect(form->hWnd(), &client);
    int width = ucCalendar::kWidth + PixelsToTwips(window.Width() - client.right);
    int height = ucCalendar::kHeight + PixelsToTwips(window.Height() - client.bottom);
    int left = (PixelsToTwips(GetSystemMetrics(SM_CXSCREEN)) - width) / 2;
    int top = (PixelsToTwips(GetSystemMetrics(SM_CYSCREEN)) - height) / 2;
    form->Move(left < 0 ? 0 : left, top < 0 ? 0 : top, width, height);

    form->UnloadEvent = [](int&) { PostQuitMessage(0); };
    form->Show();
    return form;
}

}  // namespace CalendarPreview
