#pragma once

// How data flows through the program: the state of the calculator lives in
// the controls. Each band's colour is the BandColor stored in its BandBox
// (图片框1 to 图片框5), the band count is whether 单选框1 ("四环") is
// checked. A left press on a band runs BandPressed, which pops up the colour
// menu; the chosen item runs ColorChosen after the pop-up has closed, which
// paints the pressed band and runs RefreshResult. The radio buttons run
// SwitchToFourBands / SwitchToFiveBands, which move the bands and run
// RefreshResult too. RefreshResult is the one path to EvaluateBands: it reads
// the five bands and writes the text into 编辑框1.

#include "band_box.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace Ui {
class MainWindow;
}

namespace tavrel {

class MainWindow : public QWidget {
    Q_OBJECT

public:
    // The outer size, frame and caption bar included.
    static constexpr QSize kOuterSize{407, 387};

    // `created` runs once all controls exist, before the constructor returns.
    explicit MainWindow(const std::function<void(MainWindow&)>& created = {},
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // Band 1 to 5 (图片框1 to 图片框5).
    BandBox* band(int number) const;
    // The colour item of table position 1 to 13.
    QAction* colorItem(int position) const;
    QMenu* colorMenu() const { return m_colorMenu; }

    BandBox* selectedBand() const { return m_selectedBand; }
    BandColor currentColor() const { return m_currentColor; }

    // The outer top-left corner that centres the window on a screen.
    static QPoint CentredCorner(const QRect& screen);
    // Shows the window at its outer size, centred on the primary screen.
    void ShowCentred();

    void setVisible(bool visible) override;

    // The band layouts: left edges of bands 1 to 5 in the body.
    static constexpr int kFourBandLefts[5] = {50, 95, 115, 140, 185};
    static constexpr int kFiveBandLefts[5] = {35, 75, 115, 155, 195};

public slots:
    void BandPressed();
    void ColorChosen();
    void SwitchToFourBands();
    void SwitchToFiveBands();
    void RefreshResult(int bandMode);

private:
    void BuildColorMenu();
    void BuildCredits();
    void FillAfterShow();
    void DescribeForScreenReaders();
    void FitOuterFrame(int attemptsLeft);
    void OpenLink(const QUrl& url);

    std::unique_ptr<Ui::MainWindow> m_ui;
    QMenu* m_colorMenu = nullptr;
    QPointer<BandBox> m_selectedBand;
    BandColor m_currentColor = 0;
    QPoint m_corner;
    bool m_filledAfterShow = false;
};

} // namespace tavrel
