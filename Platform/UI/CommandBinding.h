#pragma once

#include "Platform/Runtime/Command.h"
#include "Platform/UI/Control.h"

#include <QObject>
#include <QPointer>

// A control that stands for a command: enabled exactly while the command would run
// (Command::enabled(), so also disabled while it executes), and a tap (touch-up inside) runs it
// with `input`. A rule over several fields goes into the command (Command::setEnabledSignal with
// combineLatest), never into the screen:
//
//   command.setEnabledSignal(combineLatest(text.signal(), pictures.signal()).map(...));
//   CommandBinding::bind(sendButton, command);
//
// The binding ends when the control goes or the answer is disposed; a command that goes first
// leaves the control as it was, and its taps run nothing.
class CommandBinding {
 public:
  template <typename In, typename Out, typename E>
  static Disposable bind(Control* control, const Command<In, Out, E>& command, In input = In{}) {
    if (!control) return Disposable();
    // One object owns both halves, so one disposal ends both.
    QPointer<QObject> binding(new QObject(control));
    command.enabled().observe(binding, [control](const bool& runnable) { control->setEnabled(runnable); });
    control->addTarget(
        ControlEventTouchUpInside, [run = command.executor(), input](Control*) { run(input); }, binding);
    return Disposable([binding] { delete binding.data(); });
  }
};
