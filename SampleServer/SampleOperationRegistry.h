#pragma once

#include "SampleServer/SampleOperation.h"

#include <QString>

#include <vector>

// Every operation the sample server knows, filled before main by one SampleOperationRegistrar per
// operation file (SampleServer/operations/*.cpp):
//
//   static SampleOperationRegistrar uploadImage("uploadimage", [](SampleOperationRequest& r) {
//     return SampleOperationResult::ok(QJsonObject{{"_id", "..."}});
//   });
struct SampleOperationEntry {
  QString path;
  SampleOperationHandler handler;
  SampleDataAccess access = SampleDataAccess::Changes;
};

class SampleOperationRegistry {
 public:
  static std::vector<SampleOperationEntry>& entries();
};

struct SampleOperationRegistrar {
  SampleOperationRegistrar(const QString& path, SampleOperationHandler handler);
  SampleOperationRegistrar(const QString& path, SampleDataAccess access, SampleOperationHandler handler);
};
