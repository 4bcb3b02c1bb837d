#pragma once
// The POS commission tab of the company page (`SekmePos`): the company's bank accounts that
// carry a POS definition, the run of the chosen account's POS voucher (asked of the main
// window), and its last result — a live one after a run, else the summary read from the
// produced voucher file — with the commission ratio judged against 0.5 %–4 %, a monthly
// summary with a drill-down window per month (`AyDokumuDiyalogu`), the vouchers and the
// movements left out. The module also holds small helpers other screens reuse: the read-only
// table builder, opening a file with its program, the day stamp dates sort by, and the
// display of a saved result's status text.
#include "Cekirdek/banka/pos_akis.h"
#include "Cekirdek/firma/firma.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <optional>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

namespace arayuz::bicim {
class EtiketDar;
class SaranDugmeler;
} // namespace arayuz::bicim

namespace arayuz::sekme_pos {

// A read-only table with the heads and no rows: no row numbers, whole-row selection,
// alternating row colours, no grid, header sections not highlighted, heads left-aligned and
// vertically centred; sorting unless `siralama` is false.
QTableWidget* _tablo(const QStringList& basliklar, bool siralama = true, QWidget* ust = nullptr);

// Opens an existing file with the program the system associates with it; nothing for an empty
// or missing path.
void _ac(const QString& yol);

// Day number of a date or date-time (1 January of year 1 is day 1): from a QDate, a QDateTime
// or a text beginning with YYYY-MM-DD or DD.MM.YYYY; 0 for anything else.
qint64 _gun_damgasi(const QVariant& deger);

// "KAYITTAN (16.12.2026) — …" as "Kayıtlı sonuç · 16.12.2026 — …"; any other text unchanged.
QString kayitli_metni(const QString& metin);

// "YYYY-MM" of a date or date-time; the first seven characters of any other value's text.
QString _ay_anahtari(const QVariant& deger);

// Whether a commission ratio (per cent) lies in the band 0.5–4.0, both ends inside.
bool oran_bandinda(double oran);
// "%2.00": a percent sign and the ratio with two decimals and a point.
QString oran_metni(double oran);

// One month's row of the monthly summary: commissions, commission and net totals.
struct AyOzeti {
    QString ay;
    int adet = 0;
    double komisyon = 0;
    double net = 0;
};
// The vouchers grouped by the month key of their date, in ascending month order; split parts
// of a month add up, each sum rounded to two decimals as it grows.
QList<AyOzeti> aylik_ozet(const QList<cekirdek::pos_akis::PosFisi>& fisler);

// One POS account of the tab: label, POS rule file, whether it has a statement, bank code.
struct PosHesap {
    QString etiket;
    QString kural_yolu;
    bool ekstreli = false;
    QString kod;
};
// The company's POS accounts in the order of its bank accounts; the older unlinked company
// file as the one entry when no account has one.
QList<PosHesap> pos_hesaplari(const cekirdek::firma::Firma& firma);

// The month drill-down: the month's POS listing rows with a filter and an export of the
// visible rows.
class AyDokumuDiyalogu : public QDialog {
    Q_OBJECT
public:
    AyDokumuDiyalogu(const QString& ay, const QList<cekirdek::pos_akis::PosHareketi>& satirlar, bool kayittan,
                     QWidget* parent = nullptr, const QString& dosya_koku = {});

    QString ay, dosya_koku;
    QList<cekirdek::pos_akis::PosHareketi> satirlar;
    bool kayittan = false;
    QComboBox* tip;
    QLineEdit *ara, *ara2;
    QLabel* sayac;
    QTableWidget* tablo;
    arayuz::bicim::EtiketDar* not_satiri;
    QPushButton *dugme_aktar, *dugme_kapat;

    void _suz();
    // Writes the visible rows; the path written, empty when nothing was.
    QString _excel_aktar();
};

class SekmePos : public QWidget {
    Q_OBJECT
public:
    explicit SekmePos(QWidget* parent = nullptr);

    void goster(const cekirdek::firma::Firma& firma);
    void sonucu_goster(const cekirdek::pos_akis::PosSonucu& S);

    // ---- Inside, open for tests ----
    std::optional<cekirdek::firma::Firma> firma;
    std::optional<cekirdek::pos_akis::PosSonucu> sonuc;
    QList<PosHesap> pos_hesaplar;
    qint64 _sonuc_zamani = 0;  // the shown result's rule file time (ms since epoch), 0 unknown

    QComboBox* secici;
    QPushButton *dugme_uret, *dugme_xlsx, *dugme_rapor, *dugme_hesaplar;
    arayuz::bicim::SaranDugmeler* serit;
    QLabel* not_satiri;
    QStackedWidget* yigin;
    QLabel *bos_baslik, *bos_metin, *bos_soru;
    QPushButton* dugme_tanimla;
    arayuz::bicim::EtiketDar* hesap_satiri;
    QLabel* bant;
    QGridLayout* kartlar;
    QList<QFrame*> kart_listesi;
    QTabWidget* alt_sekmeler;
    QTableWidget *tablo_ay, *tablo_fis, *tablo_atlanan;
    QLabel* atlanan_baslik;

    bool _canli_gecerli() const;
    void _hesaplari_kur(const QString& hatirla);
    void _gorunumu_kur();
    void _aylik_doldur();
    void _ay_dokumu_ac(int satir);
    const PosHesap* _secili() const;

Q_SIGNALS:
    void aktarim_istendi(const QString& firma, const QString& pos_kural_yolu);
    void hesap_duzenle_istendi(const QString& hesap_kodu);
    void pos_tanimla_istendi();
};

} // namespace arayuz::sekme_pos
