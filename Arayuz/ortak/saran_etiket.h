#pragma once
// A word-wrapped label whose height follows its width, also inside a window whose layout keeps
// it at least as large as its content: its minimum height is the height it needs at its current
// width once a layout has given it one, and a change of width asks the layout again. Long texts wrap onto more lines and push
// what follows down instead of overlapping it.
//
//   auto* l = new SaranEtiket(metin, this);
//   l->setTextFormat(Qt::PlainText);
#include <QLabel>

namespace arayuz {

class SaranEtiket : public QLabel {
public:
    explicit SaranEtiket(const QString& metin = {}, QWidget* ust = nullptr);
    // A plain-text one, with the style-sheet object name `stil` when given.
    static SaranEtiket* duz(const QString& metin, QWidget* ust, const char* stil = nullptr);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return QLabel::heightForWidth(w); }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* olay) override;

private:
    int son_genislik_ = -1;
};

} // namespace arayuz
