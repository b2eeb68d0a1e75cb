#pragma once
// Small builders for the assistants' controls: a list that keeps one selected entry, and option arrays
// whose click handler runs whenever the group's selection changes (by the user or by code).
#include <QButtonGroup>
#include <QListWidget>
#include <QRadioButton>
#include <QStringList>
#include <functional>
#include <vector>

namespace assistants {

// A list that always keeps its one selected entry. A plain single-selection view lets Ctrl+click (or
// Ctrl+Space) on the selected entry deselect it, and a press beside the entries clear it; here neither
// changes the selection, so the list cannot be left without a choice.
class SingleChoiceList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override {
        const QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
        if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) return QItemSelectionModel::NoUpdate;
        if (!index.isValid() && (flags & QItemSelectionModel::Clear)) return QItemSelectionModel::NoUpdate;
        return flags;
    }
};

inline QListWidget* MakeList(QWidget* parent, const QStringList& entries = {}) {
    auto* l = new SingleChoiceList(parent);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->addItems(entries);
    return l;
}

// The position of the selected entry, -1 when none is.
inline int ListIndex(const QListWidget* l) {
    return l->currentItem() && l->currentItem()->isSelected() ? l->currentRow() : -1;
}

inline void SetListIndex(QListWidget* l, int index) {
    l->setCurrentRow(index);
}

// An option array: options[i] is index i; the handler gets the index that became selected.
struct OptionArray {
    std::vector<QRadioButton*> options;
    QButtonGroup* group = nullptr;

    void Create(QWidget* parent, const QStringList& captions, std::function<void(int)> clicked) {
        group = new QButtonGroup(parent);
        group->setExclusive(true);
        for (int i = 0; i < captions.size(); ++i) {
            auto* o = new QRadioButton(captions[i], parent);
            group->addButton(o, i);
            options.push_back(o);
            QObject::connect(o, &QRadioButton::toggled, parent, [clicked, i](bool on) {
                if (on && clicked) clicked(i);
            });
        }
    }
    QRadioButton* operator[](int i) const { return options.at(i); }
    // The selected option's index, -1 when none is.
    int Selected() const { return group->checkedId(); }
    void Select(int i) { options.at(i)->setChecked(true); }
};

} // namespace assistants
