#pragma once

class QWidget;

// While the screens move (a push, pop, presentation or dismissal still animating, or a swap of child
// screens), a touch that begins on them opens, switches and turns nothing: the phone platform drops
// touches on its screens until its navigation transitions end. So a double click on a row opens one
// screen, and a tap on a tab or a drag on a pager below an arriving screen changes nothing under it.
// The whole touch goes: its press, moves and release. A turn of the wheel or a touchpad stroke that
// begins on the screens while they move goes whole too, until it pauses (ScrollView::kWheelStrokeEndMs)
// or its end mark. A touch or a stroke that began before the screens moved goes on. The roads back
// pass, so a person may still leave a screen as it moves: a navigation bar (its back button, a form's
// close button) and the controls let through below. Esc is a key and goes to the window as ever.
//
// A double click acts once. Its second click (a press Qt reads as the second half of a double click:
// within the platform's double-click interval and distance of the first), and any quick click after
// it at the same place (Qt reads a third as a plain press again), belongs to what took the first
// click, or to nothing. It does nothing when the screens began to change since the first one's
// press: a screen pushed, popped, presented, dismissed, swapped or laid over another, or a popup
// shown. That click lands on what the first one brought (the bar already showing the new screen's
// items, the arriving screen, the popup), and a person meant it for what was there before. It does
// nothing either when it would reach something other than what took the first click, or lies
// within it: a control that stops taking taps after the first click (a follow button once
// followed) leaves the row under it in its place. Anywhere in the window: bars, popups and HUDs
// alike. A click after the double-click interval is a click of its own.
namespace TransitionTouchGate {

// Installs the application's one gate, ahead of the kit's gesture recognizers; every Window does.
void install();

// Presses on `control` (and within it) pass while the screens move: a close button of a screen's own
// that takes the screen back.
void letThrough(QWidget* control);

// What a person sees begins to change: the kit's controllers and popups call it as a push, a pop, a
// presentation, a dismissal, a swap of children, a screen laid over another or a popup begins.
void screensBeginToChange();

}  // namespace TransitionTouchGate
