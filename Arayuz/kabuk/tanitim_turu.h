#pragma once
// The first-run tour's bubble: a small frameless note placed just under the widget it talks
// about, with a counter, a title, a text, "Turu Kapat" and "İleri" ("Bitti" on the last stop).
// It is not modal: the window stays usable while it is open. It knows nothing of companies:
// the caller hands it the stops, each with a function that yields the target widget at the
// moment the stop is shown (and may first switch the window to the page that holds it).
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace arayuz::tanitim_turu {

// "%1": the stop's number counted from 1, "%2": the number of stops.
inline constexpr char SAYAC[] = "TANITIM · %1 / %2";
inline constexpr char KAPAT[] = "Turu Kapat";
inline constexpr char ILERI[] = "İleri";
inline constexpr char BITTI[] = "Bitti";
inline constexpr int KENAR = 8;          // gap under the target and free margin at the screen's edges
inline constexpr int METIN_GENISLIK = 360;

// One stop: the target function (may be empty, may return nothing: the bubble is then
// centred on the window), the title and the text.
struct Durak {
    std::function<QWidget*()> hedef;
    QString baslik;
    QString metin;
};

class TanitimTuru : public QDialog {
    Q_OBJECT
public:
    // `ana`: the main window, also the bubble's parent (so it stays above it).
    TanitimTuru(QWidget* ana, QList<Durak> duraklar);

    // Shows the first stop and the bubble, without a modal loop; nothing without stops.
    void baslat();
    // The current stop's index (0 at start).
    int indis() const { return indis_; }
    int durak_sayisi() const { return int(duraklar_.size()); }

    // Closes as the dialog does, then emits `bitti` (whichever way it closed).
    void done(int sonuc) override;

    // A widget the bubble keeps clear of while it is visible (the notification strip): a
    // bubble that would cover it sits above it instead, also when it shows, moves or changes
    // size later while the stop is open.
    void acik_birak(QWidget* w);

    QLabel* sayac = nullptr;
    QLabel* baslik = nullptr;
    QLabel* metin = nullptr;
    QPushButton* dugme_kapat = nullptr;
    QPushButton* dugme_ileri = nullptr;

    // The top-left corner for a bubble of `boyut` with the anchor `capa`, kept inside `alan`
    // with KENAR pixels free on each side (when the bubble is larger than the area, the right
    // and bottom margins win).
    static QPoint sinirla(const QPoint& capa, const QSize& boyut, const QRect& alan);
    // The top-left corner `konum` of a bubble of `boyut` moved up so that it stays clear of
    // `engel` (with KENAR pixels between them), when it covers it; never above the area's top
    // plus KENAR. Unchanged when it does not cover it.
    static QPoint engelden_kac(const QPoint& konum, const QSize& boyut, const QRect& engel, const QRect& alan);

Q_SIGNALS:
    void bitti();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void _ileri();
    void _durak_goster();
    void _konumlan(QWidget* hedef);

    QPointer<QWidget> ana_;
    QList<Durak> duraklar_;
    int indis_ = 0;
    QPointer<QWidget> hedef_;                 // the current stop's target, as it was read
    QList<QPointer<QWidget>> acik_kalanlar_;  // see acik_birak
};

} // namespace arayuz::tanitim_turu
