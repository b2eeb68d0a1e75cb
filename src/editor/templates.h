#pragma once
// The texts a new document starts with, one per kind of the new-document window.
#include <QDate>
#include <QString>

namespace templates {

enum Kind {
    BlankPage = 0,
    Html401Strict = 1,
    Html401Transitional = 2,
    Html401Frameset = 3,
    JavaAppletPage = 4,
    Java = 5
};
constexpr int kKindCount = 6;

// The template of a kind, lines joined by CR LF with none after the last; "" for the blank page and
// for a number that names no kind. The Java skeleton carries `today` in the user's short date format.
QString Template(int kind, const QDate& today);

// The date new documents are stamped with: today, unless a test has fixed another (an invalid date
// gives today back).
QDate Today();
void SetTodayForTests(const QDate& date);

} // namespace templates
