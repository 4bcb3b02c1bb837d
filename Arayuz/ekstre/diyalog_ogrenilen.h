#pragma once
// A company's learned-matches memory (`OgrenilenDiyalogu`): every learned fingerprint with the
// account it goes to, searched with Turkish letters folded, forgotten several at once with a
// confirmation and put back while the window stays open. The one window of the workbench that
// changes data itself, always through the core (`ogrenme::unut`, `ogrenme::geri_yukle`); its
// result `degisti` tells the opener that produced vouchers are stale.
//
// A memory grows to thousands of records, so the table is a view over a model of the records
// with a sort-and-filter proxy. Search keys are folded once per listing; rows are identified by
// fingerprint, never by position.
//
//   diyalog_ogrenilen::OgrenilenDiyalogu d(firma, hesap.kural_yolu, this);
//   modal::ac(d);
//   if (d.degisti) …
#include "Cekirdek/banka/ogrenme.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace arayuz::diyalog_ogrenilen {

using cekirdek::ogrenme::OgrenilenKayit;

// "YYYY-MM-DD" as "DD.MM.YYYY"; an empty text as "—"; any other text unchanged.
QString _gun(const QString& metin);
// "YYYY-MM-DD" as the number YYYYMMDD; anything else 0.
int _sayi(const QString& metin);
// A record's search key: fingerprint, code, name and example joined by blanks, folded.
QString kayit_anahtari(const OgrenilenKayit& k);
// The account cell: the code, two blanks and the name shortened to 24 characters.
QString hesap_hucresi(const OgrenilenKayit& k);
// The confirmation text of forgetting these records.
QString unutma_metni(const QList<OgrenilenKayit>& kayitlar);

// Item data beside the display texts.
inline constexpr int ROL_SIRALA = Qt::UserRole + 0;  // sort key (numbers for ADET and the date)
inline constexpr int ROL_IZ = Qt::UserRole + 1;      // the record's fingerprint

class OgrenilenModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Sutun { IZ = 0, HESAP = 1, ORNEK = 2, KAYNAK = 3, ADET = 4, SON = 5 };
    static inline const QStringList BASLIKLAR{QStringLiteral("AÇIKLAMANIN SABİT KISMI"), QStringLiteral("HESAP"),
                                              QStringLiteral("ÖRNEK HAREKET"), QStringLiteral("KAYNAK"),
                                              QStringLiteral("ADET"), QStringLiteral("SON GÖRÜLME")};

    using QAbstractTableModel::QAbstractTableModel;
    void doldur(const QList<OgrenilenKayit>& kayitlar);
    const QList<OgrenilenKayit>& kayitlar() const { return _kayitlar; }
    const QString& anahtar(int satir) const { return _anahtarlar[satir]; }

    int rowCount(const QModelIndex& ust = {}) const override;
    int columnCount(const QModelIndex& ust = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int bolum, Qt::Orientation yon, int rol = Qt::DisplayRole) const override;

private:
    QList<OgrenilenKayit> _kayitlar;
    QStringList _anahtarlar;
};

// Sorts by ROL_SIRALA and hides the rows whose search key does not hold the folded search.
class OgrenilenSuzgeci : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit OgrenilenSuzgeci(QObject* ust = nullptr);
    void ara(const QString& katli);
    const QString& arama() const { return _arama; }

protected:
    bool filterAcceptsRow(int satir, const QModelIndex& ust) const override;

private:
    QString _arama;
};

class OgrenilenDiyalogu : public QDialog {
    Q_OBJECT
public:
    OgrenilenDiyalogu(const QString& firma, const QString& kural_yolu = {}, QWidget* parent = nullptr);

    // True from the first successful forgetting on.
    bool degisti = false;

    // Re-reads the memory and refills the list.
    void yenile();

    // ---- Inside, open for tests ----
    QString firma, kural_yolu;
    QList<OgrenilenKayit> kayitlar;         // as last listed, most recently seen first
    QList<altyapi::Json> _geri_listesi;     // what the last forgetting removed
    OgrenilenModeli* model;
    OgrenilenSuzgeci* suzgec;
    QLabel* ozet;
    QLineEdit* arama;
    QTableView* tablo;
    QLabel* not_satiri;
    QPushButton *dugme_dosya, *dugme_geri, *dugme_unut, *dugme_kapat;

    // The selected records the search does not hide, in the order of `kayitlar`.
    QList<OgrenilenKayit> secilenler() const;
    void _ara();
    void _secim_degisti();
    void _unut();
    void _geri_al();
    void _dosyayi_ac();
};

} // namespace arayuz::diyalog_ogrenilen
