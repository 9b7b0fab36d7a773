#pragma once

#include <QString>
#include <QtGlobal>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorCodeEnum.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/PlatformError.h"

class ArchiveReader;
class ArchiveWriter;

// Every failure the app reports to a caller: a code and a message. A copyable value; failures travel
// as ErrorBean values, never as exceptions. Codes 100..505 are HTTP statuses ("HTTP_ERROR"),
// everything else ("CUSTOM_ERROR") may have a user text in the error text table.
class ErrorBean {
 public:
  // Code -2014 (ErrorCodeEnumNone) and message "NONE".
  ErrorBean();

  static ErrorBean errorBeanWithErrorCode(qint64 errorCode, const QString& errorMessage);
  // A transport failure as the platform reported it: its code and its localized description.
  static ErrorBean errorBeanWithNSError(const PlatformError& platformError);
  static ErrorBean errorBeanWithNSError(qint64 platformCode, const QString& platformLocalizedDescription);

  qint64 errorCode() const { return errorCode_; }
  void setErrorCode(qint64 errorCode) { errorCode_ = errorCode; }
  QString errorMessage() const { return errorMessage_; }
  void setErrorMessage(QString errorMessage) { errorMessage_ = std::move(errorMessage); }

  // Whether the server answered and its envelope refused the request (any status but success). Not
  // for failures without an answer: transport errors, HTTP error statuses, unreadable bodies. A mark
  // for the caller deciding whether to send again; neither compared nor archived.
  bool isServerRefusal() const { return isServerRefusal_; }
  void setIsServerRefusal(bool isServerRefusal) { isServerRefusal_ = isServerRefusal; }

  // Whether the failed action may still have been carried out by the server: its answer never came or
  // could not be read (no connection, a time-out, an HTTP error, a body that is not a whole envelope,
  // a success without its data). Only the server's refusal, or a request that was never sent, says
  // nothing was done. The caller shows neither success nor failure then, reads again what the action
  // changes, and never sends it again by itself.
  bool isUnknownOutcome() const;

  // Copies another error's code and message; with none, back to -2014 and "NONE".
  void reinitialize(const ErrorBean* other);

  // errorCode (the base error of a value class has code 0 too).
  qint64 code() const { return errorCode_; }
  // "HTTP_ERROR" for 100..505 inclusive, "CUSTOM_ERROR" for every other code.
  QString domain() const;
  bool isHttpError() const;
  // "Request failed with error <message>[<code>]".
  QString description() const;
  // What a person reads: the table's "Title" for a custom code, else the message, else a generic text.
  QString localizedDescription() const;
  // The table's "Suggestion" for a custom code; empty when there is none.
  QString localizedRecoverySuggestion() const;
  // The table's "Option-1" for a custom code; a null string when there is none.
  QString localizedOption() const;

  // Archiving under the keys "errorMessage" and "errorCode"; a damaged or foreign value reads as a
  // fresh ErrorBean.
  void encodeWithCoder(ArchiveWriter& writer) const;
  static bool initWithCoder(ArchiveReader& reader, ErrorBean& out);

  friend bool operator==(const ErrorBean& a, const ErrorBean& b) {
    return a.errorCode_ == b.errorCode_ && a.errorMessage_ == b.errorMessage_;
  }

 private:
  qint64 errorCode_;
  QString errorMessage_;
  bool isServerRefusal_ = false;
};
