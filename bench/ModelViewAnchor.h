// Qt's view over a standard item model, the anchor side of the view benchmarks, made and freed
// the way a large one needs. The application stands before the view is made, so that an anchor
// runs in a benchmark of its own. When the anchor goes, the model is reset first: that lets go of
// every persistent index at once (an expanded tree view keeps one per row, a million for a
// million-node tree), and the view and the items are then freed without looking each index up in
// the model's table to remove it, which for a million rows takes seconds and, with the table's
// entries bunched together, a quarter of an hour.
#pragma once

#include "bench/BenchFixtures.h"

#include <QStandardItemModel>

template <class TView> class TModelViewAnchor {
public:
  class TModel : public QStandardItemModel {
  public:
    using QStandardItemModel::QStandardItemModel;
    void DropPersistentIndexes() {
      beginResetModel();
      endResetModel();
    }
  };

  template <class... TArgs> explicit TModelViewAnchor(TArgs&&... modelArgs) : Model(modelArgs...) {}
  ~TModelViewAnchor() { Model.DropPersistentIndexes(); }
  TModelViewAnchor(const TModelViewAnchor&) = delete;
  TModelViewAnchor& operator=(const TModelViewAnchor&) = delete;

private:
  TBenchApplication Application_;

public:
  TModel Model;
  TView View;
};
