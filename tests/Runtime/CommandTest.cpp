/*
 * Runs Commands on signals that the tests mostly feed and end by hand, and checks when execute()
 * accepts a run, what reaches values() and errors(), and how executing() and enabled() change. One
 * run may be open at a time: execute() starts it and returns true, or returns false and starts
 * nothing. When a run ends, the command is free again before an error is delivered. Other tests
 * cover runs that end inside execute(), the signal that switches the command on and off, and
 * destruction, which disposes the open run.
 */
#include "Platform/Runtime/Command.h"
#include "Platform/Runtime/Subject.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace {

// A command whose executions stay open until the test ends them through `current`.
struct CommandFixture {
  std::shared_ptr<Subscriber<QString, QString>> current;
  int started = 0;
  int cleanups = 0;
  // The number given to execute() appears in the run's first value, so the log tells which runs
  // got through. That value is sent inside execute(), before the cleanup Disposable has been
  // returned.
  Command<int, QString, QString> command{[this](const int& n) {
    return Signal<QString, QString>::create([this, n](std::shared_ptr<Subscriber<QString, QString>> s) {
      ++started;
      current = s;
      s->sendNext(QString("start %1").arg(n));
      return Disposable([this] { ++cleanups; });
    });
  }};
  QObject owner;
  QList<bool> executing;
  QStringList values, errors;

  CommandFixture() {
    // observe() reports the current value at once, which is why the expected lists begin with
    // false.
    command.executing().observe(&owner, [this](const bool& e) { executing << e; });
    command.values().subscribe([this](const QString& v) { values << v; });
    command.errors().subscribe([this](const QString& e) {
      // Reads executing() at the moment the error arrives, so the text itself records which of the
      // two came first.
      errors << e + (command.executing().get() ? " while executing" : " after executing");
    });
  }
};

}  // namespace

TEST(Command, RefusesASecondRunWhileExecuting) {
  CommandFixture f;
  EXPECT_TRUE(f.command.execute(1));
  EXPECT_FALSE(f.command.execute(2));
  EXPECT_EQ(f.started, 1);
  f.current->sendNext("done");
  f.current->sendCompleted();
  // Completion frees the command for run 3, while the refused run 2 leaves no trace in the values
  // or in executing.
  EXPECT_TRUE(f.command.execute(3));

  EXPECT_EQ(f.started, 2);
  EXPECT_EQ(f.values, QStringList({"start 1", "done", "start 3"}));
  EXPECT_EQ(f.executing, QList<bool>({false, true, false, true}));
}

TEST(Command, AnErrorEndsTheExecutionBeforeItIsDelivered) {
  CommandFixture f;
  f.command.execute(1);
  f.current->sendError("offline");
  EXPECT_EQ(f.errors, QStringList({"offline after executing"}));
  EXPECT_EQ(f.executing, QList<bool>({false, true, false}));
  EXPECT_EQ(f.cleanups, 1);
  EXPECT_TRUE(f.command.execute(2)) << "a failed execution leaves the command usable";
}

TEST(Command, ASynchronousSignalRunsAndEndsInsideExecute) {
  Command<int, int, QString> twice([](const int& n) { return Signal<int, QString>::just(n * 2); });
  QObject owner;
  QList<bool> executing;
  QList<int> values;
  twice.executing().observe(&owner, [&](const bool& e) { executing << e; });
  twice.values().subscribe([&](const int& v) { values << v; });
  EXPECT_TRUE(twice.execute(4));
  // Accepted because the first run already ended inside its own execute() call; executing
  // therefore goes true and false once for each run.
  EXPECT_TRUE(twice.execute(5));
  EXPECT_EQ(values, QList<int>({8, 10}));
  EXPECT_EQ(executing, QList<bool>({false, true, false, true, false}));
}

TEST(Command, DisabledCommandRefuses) {
  CommandFixture f;
  f.command.setEnabled(false);
  EXPECT_FALSE(f.command.execute(1));
  EXPECT_EQ(f.started, 0);
  EXPECT_EQ(f.executing, QList<bool>({false}));
  f.command.setEnabled(true);
  EXPECT_TRUE(f.command.execute(1));
}

TEST(Command, DestroyingTheCommandDisposesTheRunningExecution) {
  int cleanups = 0;
  // Held outside the command's scope so that the subscriber can still be examined and sent to
  // after the command is gone.
  std::shared_ptr<Subscriber<int, QString>> running;
  {
    Command<int, int, QString> command([&](const int&) {
      return Signal<int, QString>::create([&](std::shared_ptr<Subscriber<int, QString>> s) {
        running = s;
        return Disposable([&] { ++cleanups; });
      });
    });
    command.execute(0);
  }
  ASSERT_TRUE(running);
  EXPECT_TRUE(running->isDisposed());
  EXPECT_EQ(cleanups, 1);
  running->sendNext(1);  // reaches nobody, crashes nothing
}

TEST(Command, ARetryStartedByTheErrorHandlerOfASynchronousFailureIsTheOneDisposed) {
  int cleanups = 0;
  std::shared_ptr<Subscriber<int, QString>> retry;
  QObject owner;
  {
    // Run 0 fails inside subscribe(); its error handler starts run 1, which stays open.
    Command<int, int, QString> command([&](const int& n) {
      if (n == 0) return Signal<int, QString>::error("offline");
      return Signal<int, QString>::create([&](std::shared_ptr<Subscriber<int, QString>> s) {
        retry = s;
        return Disposable([&] { ++cleanups; });
      });
    });
    // Run 1 starts while execute(0) is still on the stack. When execute(0) resumes, it must not
    // put the finished run 0 in the place of run 1, or destroying the command would leave run 1
    // open.
    command.errors().subscribe([&](const QString&) { command.execute(1); });
    EXPECT_TRUE(command.execute(0));
    EXPECT_TRUE(command.executing().get());
  }
  ASSERT_TRUE(retry);
  EXPECT_TRUE(retry->isDisposed());
  EXPECT_EQ(cleanups, 1);
}

TEST(Command, EnabledTellsWhetherExecuteWouldRunAndChangesOnlyWhenThatChanges) {
  CommandFixture f;
  QList<bool> enabled;
  f.command.enabled().observe(&f.owner, [&](const bool& e) { enabled << e; });
  f.command.execute(1);
  EXPECT_FALSE(f.command.execute(2)) << "refused while enabled() says no";
  f.current->sendCompleted();
  f.command.setEnabled(false);
  f.command.setEnabled(false);
  f.command.setEnabled(true);
  // In order: initially true, false while run 1 is open, true on completion, one false for the two
  // equal setEnabled calls, then true.
  EXPECT_EQ(enabled, QList<bool>({true, false, true, false, true}));
}

TEST(Command, TheEnablingSignalSetsWhetherItMayRunUntilReplaced) {
  CommandFixture f;
  Subject<bool, NoError> rule, otherRule;
  f.command.setEnabledSignal(rule.asSignal());
  EXPECT_TRUE(f.command.enabled().get()) << "no value yet: it keeps what it had";
  rule.sendNext(false);
  EXPECT_FALSE(f.command.execute(1));
  EXPECT_FALSE(f.command.enabled().get());
  rule.sendNext(true);
  EXPECT_TRUE(f.command.enabled().get());

  f.command.setEnabledSignal(otherRule.asSignal());
  EXPECT_EQ(rule.subscriberCount(), 0) << "a new rule replaces the old one";
  rule.sendNext(false);
  // The replaced rule's false no longer counts, so the true it sent earlier holds until otherRule
  // speaks.
  EXPECT_TRUE(f.command.isEnabled());
  otherRule.sendNext(false);
  EXPECT_FALSE(f.command.isEnabled());
}

TEST(Command, DestroyingTheCommandEndsItsRuleAndItsExecutor) {
  Subject<bool, NoError> rule;
  std::function<bool(const int&)> run;
  int runs = 0;
  {
    Command<int, int, QString> command([&](const int& n) {
      ++runs;
      return Signal<int, QString>::just(n);
    });
    command.setEnabledSignal(rule.asSignal());
    // This copy outlives the command. Called afterwards it has to return false without reaching
    // the destroyed object, so runs stays at 1.
    run = command.executor();
    EXPECT_TRUE(run(1));
  }
  EXPECT_EQ(rule.subscriberCount(), 0);
  EXPECT_FALSE(run(2));
  EXPECT_EQ(runs, 1);
}
