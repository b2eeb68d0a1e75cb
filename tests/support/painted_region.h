#pragma once
// What a widget has painted since it was watched: the union of its paint events' regions.
//
//   test_support::PaintedRegion painted;
//   widget->installEventFilter(&painted);
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

namespace test_support {

struct PaintedRegion : QObject {
    QRegion region;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

} // namespace test_support
