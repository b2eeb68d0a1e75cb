#pragma once
// A fault in a data source or in writing an output: the generator stops and the build fails with it.
#include <QString>
#include <stdexcept>

class DatagenError : public std::runtime_error {
public:
    explicit DatagenError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    // "file:line: message" for a fault at a line of a source file.
    DatagenError(const QString& file, int line, const QString& message)
        : DatagenError(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message)) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};
