/*
 * Carries an error as a code and a message, derives the texts shown to the user, and archives
 * itself as a small map. The code drives almost everything: it selects the domain, the entry in
 * the shared text table and whether the outcome of a request is unknown. The message serves as the
 * fallback when the table has no title.
 */
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"

#include "CoreLib/Models/Base/ArchiveReader.h"
#include "CoreLib/Models/Base/ArchiveWriter.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorMessages.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorTextTable.h"

namespace {

const QString kHttpDomain = QStringLiteral("HTTP_ERROR");
const QString kCustomDomain = QStringLiteral("CUSTOM_ERROR");
// Writing and reading share these two keys; with a changed key, values in existing archives would
// be skipped as unknown.
const QString kMessageKey = QStringLiteral("errorMessage");
const QString kCodeKey = QStringLiteral("errorCode");

}  // namespace

ErrorBean::ErrorBean() : errorCode_(ErrorCodeEnumNone), errorMessage_(QString::fromUtf8(ErrorMessages::kNone)) {}

ErrorBean ErrorBean::errorBeanWithErrorCode(qint64 errorCode, const QString& errorMessage) {
  ErrorBean error;
  error.errorCode_ = errorCode;
  error.errorMessage_ = errorMessage;
  return error;
}

ErrorBean ErrorBean::errorBeanWithNSError(qint64 platformCode, const QString& platformLocalizedDescription) {
  return errorBeanWithErrorCode(platformCode, platformLocalizedDescription);
}

ErrorBean ErrorBean::errorBeanWithNSError(const PlatformError& platformError) {
  return errorBeanWithErrorCode(platformError.code, platformError.localizedDescription);
}

// A null source resets the bean to its fresh state.
void ErrorBean::reinitialize(const ErrorBean* other) { *this = other ? *other : ErrorBean(); }

// False means the outcome is known: the server refused, or the request was never sent. Codes not
// listed count as unknown, so a new code for an error raised before sending must be added to the
// cases.
bool ErrorBean::isUnknownOutcome() const {
  if (isServerRefusal_) return false;
  switch (errorCode_) {
    // Refused before anything was sent.
    case ErrorCodeEnumNoHelper:
    case ErrorCodeEnumBadArgument:
    case ErrorCodeEnumBadRequestBean:
      return false;
    default:
      return true;
  }
}

// Both ends are included: 100 and 505 are HTTP errors, 99, 506 and negative codes are not.
bool ErrorBean::isHttpError() const { return errorCode_ >= 100 && errorCode_ <= 505; }

QString ErrorBean::domain() const { return isHttpError() ? kHttpDomain : kCustomDomain; }

QString ErrorBean::description() const {
  // Both values go into one arg call, so a "%2" inside the message stays as text instead of being
  // replaced.
  return QStringLiteral("Request failed with error %1[%2]").arg(errorMessage_, QString::number(errorCode_));
}

// The table's title wherever it has one: a server's error page (HTTP 5xx) reads as the app's words,
// not as the HTTP layer's status line.
QString ErrorBean::localizedDescription() const {
  // The order is table title, then message, then a generic sentence. Code 404 with no title and no
  // message ends in "(HTTP_ERROR error 404.)".
  const ErrorTextTable::Entry* entry = ErrorTextTable::shared().entryForCode(errorCode_);
  if (entry && !entry->title.isEmpty()) return entry->title;
  if (!errorMessage_.isEmpty()) return errorMessage_;
  // What the platform says of an error it knows nothing more about.
  return QStringLiteral("The operation couldn’t be completed. (%1 error %2.)").arg(domain()).arg(errorCode_);
}

QString ErrorBean::localizedRecoverySuggestion() const {
  // HTTP errors may take a title from the table, but never a suggestion or an option.
  if (isHttpError()) return QString();
  const ErrorTextTable::Entry* entry = ErrorTextTable::shared().entryForCode(errorCode_);
  return entry ? entry->suggestion : QString();
}

QString ErrorBean::localizedOption() const {
  if (isHttpError()) return QString();
  const ErrorTextTable::Entry* entry = ErrorTextTable::shared().entryForCode(errorCode_);
  return entry ? entry->option : QString();
}

void ErrorBean::encodeWithCoder(ArchiveWriter& writer) const {
  // The count must equal the number of key and value pairs written below. Only message and code
  // are archived; other state comes back as in a fresh bean.
  writer.beginMap(2);
  writer.writeString(kMessageKey);
  writer.writeString(errorMessage_);
  writer.writeString(kCodeKey);
  writer.writeInt(errorCode_);
}

// Returns false only for a damaged archive.
bool ErrorBean::initWithCoder(ArchiveReader& reader, ErrorBean& out) {
  out = ErrorBean();
  qsizetype count;
  const ArchiveRead begun = reader.beginMap(count);
  // A value that is not damaged but could not be opened as a map leaves the fresh bean and still
  // counts as success.
  if (begun != ArchiveRead::Done) return begun != ArchiveRead::Damaged;
  out.errorMessage_ = QString();  // an error archived without a message has none, not the fresh "NONE"
  for (qsizetype i = 0; i < count; ++i) {
    QString key;
    ArchiveRead result = reader.readText(key);
    if (result == ArchiveRead::Damaged) return false;
    // A key that is not readable text falls through to the last branch, so its value is still
    // consumed and the next read starts on a key. Unknown keys are passed over in the same way.
    if (result == ArchiveRead::Done && key == kMessageKey) {
      result = reader.readText(out.errorMessage_);
    } else if (result == ArchiveRead::Done && key == kCodeKey) {
      result = reader.readInteger(out.errorCode_);
    } else {
      result = reader.skipValue() ? ArchiveRead::Skipped : ArchiveRead::Damaged;
    }
    // Damage in a value stops the read at once; out may then be partly filled.
    if (result == ArchiveRead::Damaged) return false;
  }
  reader.endContainer();
  return true;
}
