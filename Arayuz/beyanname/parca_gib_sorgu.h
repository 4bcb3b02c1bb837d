#pragma once
// The client card's query tab: what the tax-portal robot last read of one client in the
// Digital Tax Office (its e-notifications and tax debts, each with a summary card and a
// table), the notifications' documents, the Excel lists of what is shown, and the robot run
// behind them — the checks before a start, the one tax-portal busy gate, the robot's lines,
// the security-code bridge, stopping, reading the result file and folding it into the office
// query store. The tab keeps no copy of the store: every refresh reads it again.
//
// The robot's result file lies in a fresh folder that only the current user can read; only the
// path the tab gave the robot counts as its result, and the folder goes with its contents once
// the run has been handled, whatever its end. Files the robot put beside the result (the tax
// plate, declarations of the e-Beyanname queries) are therefore valid only while `ek_sonuc` is
// delivered: connect to it directly and copy what is kept.
//
// `IsSeridi` is the same small run strip for the card's other tabs. GUI thread only.
#include "Altyapi/json_yazici.h"
#include "Arayuz/beyanname/parca_gib_kilidi.h"
#include "Arayuz/beyanname/sorgu_sifreleri.h"
#include "Arayuz/velon/robot_satirlari.h"
#include "Cekirdek/beyanname/gib_sorgu.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

namespace arayuz {

// An ISO text as dd.mm.yyyy, with " HH:MM" when `saat` is set and the text holds a time; a text
// that is no ISO date is returned unchanged, an empty one as "—".
QString _tr_tarih(const QString& iso, bool saat = false);
// The sort key of a date cell: the local time (seconds since the epoch) of the first 19
// characters read as an ISO date and time, else of the first 10 read as a date, else 0.
qint64 _damga(const QString& iso);
// The Excel file name of a kind ("Tebligatlar", "Borclar") for a client named `ad` on `gun`:
// the safe name cut to 40 characters, " - GIB ", the kind, the date, ".xlsx".
QString _excel_adi(const QString& ad, const QString& tur, const QDate& gun);

// A summary card: title, value, two sub-lines and one action button; a press on the card
// outside its button calls `tiklama`.
class _Kart : public QFrame {
    Q_OBJECT
public:
    _Kart(const QString& baslik, QPushButton* dugme, QWidget* ust = nullptr);
    // The value in 19 pt bold, in `renk` when one is given.
    void degeri_yaz(const QString& metin, const QString& renk = {});

    QLabel* baslik;
    QLabel* deger;
    QLabel* alt1;
    QLabel* alt2;
    QPushButton* dugme;
    std::function<void()> tiklama;

protected:
    void mousePressEvent(QMouseEvent* olay) override;
};

// A one-line run strip: a busy bar, the step text and one button ("Durdur" while running,
// calling the stop function; "Kapat" afterwards, hiding the strip). Hidden until started.
class IsSeridi : public QFrame {
    Q_OBJECT
public:
    explicit IsSeridi(std::function<void()> durdur_fn = {}, QWidget* ust = nullptr);

    void basla(const QString& metin);
    // Replaces the step text while running; ignored otherwise.
    void adim_yaz(const QString& metin);
    // Ends the run: with no text the strip hides; otherwise the text stays in the error or the
    // OK colour with "Kapat".
    void bitir(const QString& metin = {}, bool hata = false);
    bool suruyor() const { return suruyor_; }

    QProgressBar* cubuk;
    QLabel* metin;
    QPushButton* dugme;

private:
    void _dugme();
    void _renk(const char* renk);
    std::function<void()> durdur_fn_;
    bool suruyor_ = false;
};

class SorguSekmesi : public QWidget, public gib_kilidi::GibIsi {
    Q_OBJECT
public:
    // Called before a notification query: documents will be written into the client folder.
    using KlasorIsaretle = std::function<void()>;

    // `sifre`: the card's password tab (it outlives the tab); `kayit_yolu`: the query store
    // (empty: the office store); `firma_adi`: for Excel titles and names; `klasor`: the
    // client's documents folder, may be empty.
    SorguSekmesi(SorguSifreleri* sifre, QWidget* ust = nullptr, const QString& kayit_yolu = {}, const QString& firma_adi = {},
                 const QString& klasor = {}, KlasorIsaretle klasor_isaretle = {});
    ~SorguSekmesi() override;

    // ---- Display ----
    void tazele();
    QString belge_dizini() const;
    // "ac" when the notification's documents were on disk and opened, "getir" when their fetch
    // started, else empty.
    QString belge_ac_ya_getir(const altyapi::Json& kayit);
    // Starts a run fetching exactly these notifications' documents (asking first when any is
    // unread); whether it started.
    bool belgeleri_getir(const QList<altyapi::Json>& kayitlar);
    // The shown rows as a workbook in Downloads; its path, or empty.
    QString tebligat_excel();
    QString borc_excel();
    // The context menu of the notification table at a viewport point; nothing without a row
    // there. The caller runs and deletes it.
    QMenu* baglam_menusu(const QPoint& konum);
    // The rows a context menu at that point acts on: the selected rows, or only the row under
    // the point when that one is not selected.
    QList<int> menu_satirlari(const QPoint& konum) const;
    // The notification record carried by a table row.
    altyapi::Json satir_kaydi(int satir) const;

    // ---- The run ----
    bool calisiyor() const override;
    QStringList komut(const QStringList& sorgular, const QStringList& belge_idler = {}, bool belge_oto = true,
                      const QList<int>& yillar = {}, const QString& hedefler = {}) const;
    bool sorgula(const QStringList& sorgular, bool baslat = true, const QStringList& belge_idler = {}, bool belge_oto = true,
                 const QList<int>& yillar = {}, const QString& hedefler = {});
    void durdur();
    void satir_isle(const QString& satir);
    cekirdek::gib_sorgu::IslemRaporu sonuc_dosyasi_isle(const QString& yol);
    // One chunk of the robot's output (the process's read slot; tests call it directly).
    void _okunan(const QByteArray& bayt);
    // The result path of the run being prepared or running.
    const QString& cikti() const { return _cikti; }

    // ---- Widgets (tests look at them) ----
    QLabel* durum_satiri;
    QPushButton* dugme_site;
    QPushButton* dugme_sorgula;
    QLabel* uyari;
    _Kart* kart_tebligat;
    _Kart* kart_borc;
    IsSeridi* serit;
    QTabWidget* sekmeler;
    QComboBox* kutu_mod;
    QComboBox* kutu_kurum;
    QLineEdit* arama;
    QLabel* sayac;
    QPushButton* dugme_tebligat_excel;
    QTableWidget* tablo_tebligat;
    QLabel* not_tebligat;
    QTableWidget* tablo_borc;
    QPushButton* dugme_borc_excel;
    QLabel* toplam_satiri;
    QLabel* alt_not;

Q_SIGNALS:
    // A step of a running run (`bitti` false) or a closing sentence (`bitti` true).
    void durum(const QString& metin, bool bitti);
    // Extra results for the card: "sicil", "levha", "ebeyan" with the robot's records, or only
    // "ebeyan_donem" with a whole period-search result.
    void ek_sonuc(const altyapi::Json& sonuc);

private:
    QString kimlik_() const;
    altyapi::Json kayit_oku() const;
    void tebligat_doldur(const altyapi::Json& kayit, bool sorgulandi);
    void borc_doldur(const altyapi::Json& kayit);
    void suz();
    void site_ac();
    void kapanis(const QString& metin, bool hata);
    bool _depoya_isle(const altyapi::Json& sonuc, altyapi::Json& veri, cekirdek::gib_sorgu::IslemRaporu& rapor);
    void _istenen_belgeyi_ac(const altyapi::Json& kayit);
    void _kurumlari_doldur(const altyapi::Json& liste);
    void _baslik_kur(QVBoxLayout* d);
    void _kartlar_kur(QVBoxLayout* d);
    QWidget* _tebligat_sayfasi_kur();
    QWidget* _borc_sayfasi_kur();
    void _baglantilari_kur();
    void _sayfada_sorgula(int sayfa, const QString& sorgu);
    void _baglam_menusunu_ac(const QPoint& konum);
    void _captcha(const QString& resim);
    void _bitti();
    void klasoru_birak();
    void belgeleri_ac(const altyapi::Json& kayit);

    SorguSifreleri* sifre_;
    QString kayit_yolu_;
    QString firma_adi_;
    QString klasor_;
    KlasorIsaretle klasor_isaretle_;

    // Run state.
    QPointer<QProcess> surec_;
    QString _cikti;
    QString ozel_klasor_;      // the private folder made for `_cikti`
    QStringList _belge_istegi;
    QString _durdu;
    QString _son_satir;
    velon_is::SatirBolucu bolucu_;
    int kod_sayisi_ = 0;
    bool bitiyor_ = false;
};

} // namespace arayuz
