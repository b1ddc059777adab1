#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>

// Runs `act` on the next modal dialog once it is on screen, from inside the dialog's own event
// loop, so code that calls exec() can be driven with real input. A dialog that `act` leaves open
// fails the test and is rejected, with any dialog it opened, so a broken case fails instead of
// hanging.
inline void onNextModal(std::function<void(QDialog *)> act)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->deleteLater();
        poll->stop();
        // Armed first: `act` itself may be held up in a dialog it opened.
        QTimer::singleShot(3000, dialog, [dialog] {
            if (!dialog->isVisible())
                return;
            QTest::qFail("the dialog stayed open", __FILE__, __LINE__);
            // Close whatever it opened on top of itself first, then the dialog.
            auto *closer = new QTimer(dialog);
            QObject::connect(closer, &QTimer::timeout, closer, [] {
                if (auto *top = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    top->reject();
            });
            closer->start(100);
        });
        act(dialog);
    });
    poll->start();
}
