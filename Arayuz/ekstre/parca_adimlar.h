#pragma once
// Step strips: a row of flat stage buttons joined by arrows that wraps into more rows when it
// is narrow, and the result panel's chain strip built on it.
//
// `_SaranSerit` is the base every step strip shares (the company page's step strip derives
// from it too): one cell per key, an arrow "→" before each button but the first of its row,
// the column count taken again only when the width allows a different one. A button's state
// lives in its dynamic property `durum`; whoever changes it re-polishes the button
// (`_stili_tazele`), because the style sheet does not follow a property by itself.
//
// `ZincirSeridi` shows the five stages of a bank run — read, assigned, to be defined, saved,
// audited — with their counts. It computes nothing and starts nothing: the panel gives it the
// numbers, and a press only says which stage was pressed.
//
//   auto* z = new ZincirSeridi(this);
//   connect(z, &ZincirSeridi::adim_tiklandi, this, &EkranSonuc::_zincir_tik);
//   z->guncelle(100, 85, 10, 0, true, 0, 2);
//   z->metin(Z_TANIMLANACAK);   // "Tanımlanacak 10"
//   z->durum(Z_TANIMLANACAK);   // "uyari"
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;

namespace arayuz::parca_adimlar {

class _SaranSerit : public QWidget {
    Q_OBJECT
public:
    _SaranSerit(const QStringList& anahtarlar, QWidget* ust = nullptr);

    // Re-polishes a button so that a changed dynamic property takes effect in the style sheet.
    static void _stili_tazele(QPushButton* dugme);

    // The keys in their order, and the button of each.
    const QStringList& anahtarlar() const { return anahtarlar_; }
    QHash<QString, QPushButton*> _dugmeler;
    // The current column count (0 before the first placement).
    int sutun() const { return sutun_; }

Q_SIGNALS:
    void adim_tiklandi(const QString& anahtar);

protected:
    void resizeEvent(QResizeEvent* olay) override;
    // Places the cells again when the column count for the present width changed.
    void _yerlestir();

private:
    QStringList anahtarlar_;
    QList<QWidget*> hucreler_;
    QList<QLabel*> oklar_;
    QGridLayout* izgara_;
    int sutun_ = 0;
};

// The chain's stage keys, in their order.
inline const QString Z_OKUNDU = QStringLiteral("okundu");
inline const QString Z_ATANDI = QStringLiteral("atandi");
inline const QString Z_TANIMLANACAK = QStringLiteral("tanimlanacak");
inline const QString Z_KAYDET = QStringLiteral("kaydet");
inline const QString Z_DENETIM = QStringLiteral("denetim");

class ZincirSeridi : public _SaranSerit {
    Q_OBJECT
public:
    explicit ZincirSeridi(QWidget* ust = nullptr);

    // Sets every stage's text, state and tooltip from the given counts.
    void guncelle(int okundu, int atandi, int tanimlanacak, int kaydedilmemis, bool denetim_var, int hata = 0,
                  int uyari = 0);
    // The stage's state ("ok", "uyari", "hata", "bekliyor"; empty before any), its shown text.
    QString durum(const QString& anahtar) const;
    QString metin(const QString& anahtar) const;

private:
    void adim_yaz(const QString& anahtar, const QString& metin, const QString& durum, const QString& ipucu);
};

} // namespace arayuz::parca_adimlar
