/*
 * Stands in for the real operations behind the windows: an override here does no work beyond
 * appending its own name to calls, so a test can compare that list with the names and order it
 * expects. SelectEntry and WmDropFiles also keep their arguments, the first inside its text, the
 * second in drops. Nothing here empties either list, so a test that needs a fresh start clears
 * them itself.
 */
#pragma once

#include "ClassicCommands.h"

#include <QStringList>

// Writes down the name of every operation the windows call, in order.
class RecordingCommands : public ClassicCommands {
public:
    QStringList calls;
    // Gains one element per drop, so two drops of one file stay distinct from one drop of two
    // files.
    QList<QStringList> drops;

    void PlaySelected() override { calls << "PlaySelected"; }
    void PlayOrResume() override { calls << "PlayOrResume"; }
    void PausePlayback() override { calls << "PausePlayback"; }
    void StopPlayback() override { calls << "StopPlayback"; }
    void PlayPrevious() override { calls << "PlayPrevious"; }
    void PlayNext() override { calls << "PlayNext"; }
    void SeekTo() override { calls << "SeekTo"; }
    void SetVolume() override { calls << "SetVolume"; }
    void VolumeUp() override { calls << "VolumeUp"; }
    void VolumeDown() override { calls << "VolumeDown"; }
    void ToggleMute() override { calls << "ToggleMute"; }
    void AddFiles() override { calls << "AddFiles"; }
    void RemoveSelected() override { calls << "RemoveSelected"; }
    void ClearList() override { calls << "ClearList"; }
    void ToggleSort() override { calls << "ToggleSort"; }
    // SelectEntry(2) is written as "SelectEntry 2", so a wrong row fails the same comparison as a
    // wrong order.
    void SelectEntry(int row) override { calls << QStringLiteral("SelectEntry %1").arg(row); }
    void WmDropFiles(const QStringList &paths) override
    {
        calls << "WmDropFiles";
        drops << paths;
    }
    void CaptionSyncEarlier() override { calls << "CaptionSyncEarlier"; }
    void CaptionSyncLater() override { calls << "CaptionSyncLater"; }
    void CaptionSyncReset() override { calls << "CaptionSyncReset"; }
    void ToggleCaptions() override { calls << "ToggleCaptions"; }
    void CaptionFontLarger() override { calls << "CaptionFontLarger"; }
    void CaptionFontSmaller() override { calls << "CaptionFontSmaller"; }
    void CaptionFontSelect() override { calls << "CaptionFontSelect"; }
    void ToggleCaptionOutline() override { calls << "ToggleCaptionOutline"; }
    void CaptionPositionUp() override { calls << "CaptionPositionUp"; }
    void CaptionPositionDown() override { calls << "CaptionPositionDown"; }
    void CaptionLayoutPlus() override { calls << "CaptionLayoutPlus"; }
    void CaptionLayoutMinus() override { calls << "CaptionLayoutMinus"; }
    void INISave() override { calls << "INISave"; }
};
