/*
 * Supplies request beans for the builder and dump tests, with fields of differing kinds: text,
 * integer, text list and model pointer.
 */
#pragma once

#include <QStringList>

#include "CoreLib/DomainBeans/Base/ListNetRequestBean.h"
#include "CoreLib/Models/Base/BaseModel.h"

// A list request with fields of its own, and an unrelated request bean.
class SampleSearchNetRequestBean : public ListNetRequestBean {
  DECLARED_CLASS(SampleSearchNetRequestBean)

 public:
  SampleSearchNetRequestBean(QString anchorId, ListRequestDirectionEnum direction, QString keyword, qint64 type,
                             QStringList ids)
      : ListNetRequestBean(std::move(anchorId), direction), keyword_(std::move(keyword)), type_(type), ids_(std::move(ids)) {}

  QString keyword_;
  qint64 type_;
  QStringList ids_;
  // The constructor does not set it, so it stays null unless assigned, which gives the tests their
  // missing model.
  std::shared_ptr<BaseModel> model_;
};

class SampleLoginNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(SampleLoginNetRequestBean)

 public:
  explicit SampleLoginNetRequestBean(QString phone) : phone_(std::move(phone)) {}

  QString phone_;
};
