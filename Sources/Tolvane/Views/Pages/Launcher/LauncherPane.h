#pragma once

#include "Views/Pages/Launcher/LauncherKeyMonitor.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class LauncherActionDialog;
class LauncherCatalog;
struct LauncherAction;
class LauncherDetailDrawer;
class LauncherSearchField;
class LauncherTileArea;
class MotionGate;
class PaintedButton;
class QHBoxLayout;
class QLineEdit;
class ToastBanner;

// The launcher page: category pills, search and "新建动作" (the dialog that adds an action to the
// user's file) on top; the action tiles and the detail drawer of the selected action below; a
// message capsule at the bottom. Everything but the copy
// message and the search focus lives in the catalog. While the page is on screen its keys are
// live: Ctrl+K focuses the search, arrows move the selection, Return fires it (see
// LauncherKeyMonitor); Escape in the search field gives the focus back to the page.
class LauncherPane : public QWidget {
    Q_OBJECT
  public:
    static constexpr int copyToastMs = 1400;

    // `gate` must outlive the page.
    LauncherPane(LauncherCatalog &catalog, MotionGate &gate, QWidget *parent = nullptr);
    ~LauncherPane() override;

    // The room left for the rail on the leading side of both rows.
    void setChromeLeading(int leading);
    int chromeLeading() const { return m_leading; }

    bool searchFocused() const;
    QLineEdit *searchField() const;
    const std::optional<QString> &copyToast() const { return m_copyToast; }
    // What the capsule shows: the catalog's status message, else the copy message.
    std::optional<QString> capsuleText() const;
    bool keysActive() const { return m_keys.isRunning(); }

    LauncherTileArea *tileArea() const { return m_tiles; }
    LauncherDetailDrawer *drawer() const { return m_drawer; }
    QList<PaintedButton *> categoryPills() const { return m_pills; }
    PaintedButton *newActionButton() const { return m_newAction; }
    // The new-action or edit dialog while it is open.
    LauncherActionDialog *actionDialog() const;
    void openActionDialog(const std::optional<LauncherAction> &editing);

    // Puts text on the clipboard as its only content and shows message for 1.4 s.
    void copy(const QString &text, const QString &message);

  protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    QWidget *makeTopRow();
    void setCopyToast(const std::optional<QString> &text);
    void refreshCapsule();
    void fireSelected();

    LauncherCatalog &m_catalog;
    int m_leading = 0;
    std::optional<QString> m_copyToast;
    LauncherKeyMonitor m_keys;
    QHBoxLayout *m_topRow = nullptr;
    QHBoxLayout *m_contentRow = nullptr;
    QList<PaintedButton *> m_pills;
    LauncherSearchField *m_search = nullptr;
    PaintedButton *m_newAction = nullptr;
    LauncherTileArea *m_tiles;
    LauncherDetailDrawer *m_drawer;
    ToastBanner *m_capsule;
    QPointer<LauncherActionDialog> m_dialog;
};
