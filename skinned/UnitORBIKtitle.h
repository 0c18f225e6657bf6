// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ColourKeyWindow.h"
#include "Command.h"

#include <QImage>

class QLabel;
class SkinImages;
class SkinPictureBox;

// The title bar (frmorbiktitle): a see-through floating window, client 826 × 35, hidden when
// made, holding the skin picture imgTitle at its top-left corner, the window buttons btnList,
// btnCaption, btnFullScr, btnSkin, btnHelp, btnClose, the file-name label lblFileName and the
// status line lblMessage.
//
// A view: each button asks its command of the handler given at construction (ToggleListPanel,
// ToggleCaptions, ToggleFullScreen, ChooseSkin, OpenOnlineHelp, CloseMainWindow). The labels
// keep the text last set; a text longer than its label is cut at the label's right edge.
// UI thread only.
class Tfrmorbiktitle : public ColourKeyWindow {
    Q_OBJECT
public:
    explicit Tfrmorbiktitle(CommandHandler handler, QWidget *parent = nullptr);

    // The skin's title picture, drawn unstretched at (0, 0) in its own size and shown at once;
    // a null picture leaves only the controls.
    void setSkin(const SkinImages &skin);
    void setPicture(const QImage &picture);

    // The path of the file being opened or played, in lblFileName (bold lime). A path held as
    // bytes of the Korean code page shows decoded.
    void setFileName(const QString &path);
    QString fileName() const;

    // The status line lblMessage (regular lime): the last report of a command.
    void setMessage(const QString &text);
    QString message() const;

private:
    CommandHandler m_handler;
    SkinPictureBox *m_picture;
    QLabel *m_fileName;
    QLabel *m_message;
    QString m_path;
};
