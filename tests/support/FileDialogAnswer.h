#pragma once
// Answers the next file dialog as a player does: the name typed into its box and taken
// with Return, or the dialog closed unanswered (an empty name). Keeps what it offered.

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <string>

namespace dorobera::test {

// Answers the file dialog once it is open: with a name, or not at all (empty). Keeps
// the name it offered and its filters.
class FileDialogAnswer {
  public:
    explicit FileDialogAnswer(std::string chosen) : chosen_(std::move(chosen)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    QString offered;
    QStringList filters;
    QString filter;

  private:
    void Poll() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        offered = dialog->selectedFiles().value(0);
        filters = dialog->nameFilters();
        filter = dialog->selectedNameFilter();
        if (chosen_.empty()) {
            dialog->reject();
        } else {
            // Typed into the name box and taken with Return, as a player does.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            if (name == nullptr) return;
            name->setText(QFile::decodeName(chosen_.c_str()));
            QTest::keyClick(name, Qt::Key_Return);
        }
        timer_.stop();
    }
    std::string chosen_;
    QTimer timer_;
};

} // namespace dorobera::test
