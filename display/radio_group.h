#pragma once
// A framed group of radio buttons, one of which is chosen, laid out column by column.
#include <QGroupBox>
#include <QStringList>
#include <vector>

class QGridLayout;
class QRadioButton;

class TRadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit TRadioGroup(const QString& caption, int columns = 1, QWidget* parent = nullptr);

  // New texts keep the buttons there are; the count follows the list. The choice stays when
  // its item is still there.
  void SetItems(const QStringList& items);
  int Count() const { return int(buttons_.size()); }
  QRadioButton* Item(int index) const { return buttons_.at(index); }
  // -1 when nothing is chosen.
  int ItemIndex() const;
  // An index outside the items clears the choice.
  void SetItemIndex(int index);
  // The group's grid: item i stands in row i mod rows, column i div rows; the columns after
  // Columns are free for what goes beside the items.
  QGridLayout* Grid() const { return grid_; }

 signals:
  // The user chose an item.
  void Click();

 private:
  void PlaceItems();
  int columns_;
  QGridLayout* grid_;
  std::vector<QRadioButton*> buttons_;
};
