#pragma once

#include "Services/HalvexSegment.h"

#include <QWidget>
#include <functional>

class AppNotifications;
class QButtonGroup;
class QLabel;
class QLineEdit;
class ToolbarRefreshButton;
class ToolbarSearchField;

// The 48-point bar above the running, windows and settings pages: the title, an optional segment
// control, an optional search field (hidden while its placeholder is empty) and an optional
// refresh button. The field is also the window switcher's: it takes the focus when the focus
// token changes or halvexFocusWindowSearch is posted, and Return in it posts
// halvexSwitcherSubmitSearch (the shell decides what that means).
class ToolbarChrome : public QWidget {
    Q_OBJECT
  public:
    static constexpr int barHeight = 48;

    // `notifications` must outlive the bar.
    explicit ToolbarChrome(AppNotifications &notifications, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    // The bound text; setting it does not emit searchTextEdited.
    void setSearchText(const QString &text);
    QString searchText() const;
    void setSearchPlaceholder(const QString &placeholder);
    bool hasSearchField() const;
    // The segment control; never shown by the shell's own pages.
    void setShowSegment(bool show);
    void setSegment(HalvexSegment segment);
    // No action: no refresh button.
    void setRefreshAction(std::function<void()> action);
    void setRefreshHelp(const QString &help);
    // A change after the bar was first shown focuses the search field.
    void setFocusSearchToken(int token);
    bool searchFocused() const;
    QLineEdit *searchLineEdit() const;
    ToolbarRefreshButton *refreshButton() const { return m_refresh; }

  public Q_SLOTS:
    void focusSearch();

  Q_SIGNALS:
    void searchTextEdited(const QString &text);
    void segmentPicked(HalvexSegment segment);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

  private:
    QLabel *m_title;
    QWidget *m_segments;
    QButtonGroup *m_segmentGroup;
    ToolbarSearchField *m_search;
    ToolbarRefreshButton *m_refresh;
    std::function<void()> m_refreshAction;
    int m_focusToken = 0;
    bool m_shownOnce = false;
};
