#pragma once
// The settings dialog: the one window in which the user changes program settings. Every
// change is stored and applied the moment it is made; the dialog has no Save or Cancel, only
// "Kapat". The sections stand in one scrolling column beside a menu that only scrolls; the
// main window reads the result fields after the modal run.
//
// Who builds which part (each in its own source file):
//   diyalog_ayarlar.cpp         the frame (menu, column, section tracking, "Kapat", locked
//                               state); "Genel" rows and switches; the program choice of
//                               "Muhasebe Programı"; "Nasıl Çalışır"; "Hakkında"
//   diyalog_ayarlar_kimlik.cpp  _program_baglantisi_kur (the program-connection block under
//                               "Muhasebe Programı"), _ofis_kur ("Ofis İşlemleri"),
//                               _kimlik_doldur (called by _program_doldur)
//   diyalog_ayarlar_veri.cpp    _klasor_degistir and _varsayilana_don (the "Genel" buttons),
//                               _yedek_destek_kur ("Yedek ve Destek"), _yedek_doldur and
//                               _demo_doldur (called once after _doldur at construction)
//   diyalog_ayarlar_yz.cpp      _yz_kur ("Yapay Zekâ"; always built, placed only without a
//                               program-wide key), _yz_doldur (called by _doldur),
//                               _maliyet_doldur (called once after _doldur at construction)
// Each builder gets its group box empty (no layout yet) or, for the connection block, the
// layout to append to. Members of a part are declared in that part's section below.
#include "Arayuz/ortak/parca_bildirim.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QDoubleSpinBox;
class QGroupBox;
class QHBoxLayout;
class QVBoxLayout;
class QLineEdit;
class QTableWidget;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace cekirdek::tasima {
struct TasimaSonucu;
}

namespace arayuz {

// The value label of every section for paths and values: plain text, selectable with the
// mouse, #57606a, word-wrapped.
QLabel* _yol_etiketi(const QString& metin = {}, QWidget* ust = nullptr);

class AyarlarDiyalogu : public QDialog {
    Q_OBJECT
public:
    explicit AyarlarDiyalogu(QWidget* ust = nullptr, bool kilitli = false);

    // ---- Results, read by the main window after the dialog closes ----
    const bool kilitli;              // a job of the job slot ran when the dialog opened
    bool degisti = false;            // what the main window shows may have changed
    QString eski_kok;                // the root in force at opening, set by the first root change
    bool programlar_degisti = false; // the accounting-program selection changed
    QString oturum_istegi;           // "", "ac" or "kapat": the background Velon login
    bool api_anahtar_istegi = false; // fetch the e-declaration API key after closing

    // Folder chooser of every folder row: (parent, title, start folder) → the chosen folder,
    // empty when cancelled. Tests replace it; by default the system's folder dialog.
    using KlasorSecici = std::function<QString(QWidget* ust, const QString& baslik, const QString& baslangic)>;
    static KlasorSecici secici;
    QString klasor_sec(const QString& baslik, const QString& baslangic);

    // Posts to the notification strip of the window that opened the dialog; nothing when that
    // window takes no notices.
    void _bildir(const QString& mesaj, const QString& seviye = QString::fromLatin1(parca_bildirim::OK));

    // ---- Row builders every section uses ----
    // A plain-text label that wraps; `nesne_adi` names it for the style sheet.
    static QLabel* _metin_etiketi(const QString& metin, QWidget* ust, const char* nesne_adi = nullptr);
    // A grey note ("altbaslik") that may become narrower than its longest word.
    static QLabel* _not_etiketi(const QString& metin, QWidget* ust);
    // The label's text colour; none gives the style sheet's colour back.
    static void _renk_ver(QLabel* e, const char* renk);

    // ---- Frame ----
    static constexpr int MENU_GENISLIK = 180;
    static constexpr int IZ_PAYI = 24;  // a section counts as reached 24 px before its top
    static constexpr int BASLIK_PAYI = 14;  // added above the content of every placed group
    QListWidget* menu = nullptr;
    QScrollArea* kaydirma = nullptr;
    QVBoxLayout* sutun = nullptr;
    QPushButton* dugme_kapat = nullptr;
    QList<QPair<QString, QGroupBox*>> bolumler;  // placed sections: menu row i is section i
    QGroupBox *grup_genel = nullptr, *grup_program = nullptr, *grup_ofis = nullptr, *grup_yedek = nullptr,
              *grup_yz = nullptr, *grup_nasil = nullptr, *grup_hakkinda = nullptr;
    void _bolum_ekle(const QString& ad, QGroupBox* grup);
    void _bolume_git(int sira);
    void _kaydirma_izle();
    // Data-root rows, program note and AI status; after every root change, demo install, restore.
    void _doldur();

    // ---- "Genel" ----
    QLabel *etiket_klasor = nullptr, *etiket_firmalar = nullptr, *etiket_bulut = nullptr;
    QPushButton *dugme_klasor_degistir = nullptr, *dugme_varsayilan = nullptr, *dugme_klasor_ac = nullptr;
    QLabel* kilit_notu = nullptr;  // only when locked
    QLabel* ortam_notu = nullptr;  // shown while VELON_VERI_KOKU fixes the data root
    QCheckBox *kutu_otomatik = nullptr, *kutu_toplu_yz = nullptr, *kutu_basit = nullptr;
    void _otomatik_degisti(bool acik);
    void _toplu_yz_degisti(bool acik);
    void _basit_degisti(bool acik);

    // ---- "Muhasebe Programı": program choice ----
    QList<QPair<QString, QCheckBox*>> program_kutulari;  // code, box; in table order
    QLabel* program_notu = nullptr;
    QVBoxLayout* program_kutusu = nullptr;  // the group's layout; the connection block follows
    void _programlari_kaydet();
    void _program_doldur();

    // ---- "Hakkında" ----
    QCheckBox* kutu_sunucu = nullptr;
    QLabel* etiket_guncelleme = nullptr;
    QPushButton* dugme_guncelleme = nullptr;
    void _sunucu_iletisimi_degisti(bool acik);
    void _guncelleme_kaynagi_doldur();
    void _guncelleme_kaynagi_sec();

    // ---- Credentials and office (diyalog_ayarlar_kimlik.cpp) ----
    void _program_baglantisi_kur(QVBoxLayout* kutu);
    void _ofis_kur(QGroupBox* grup);
    void _ofis_klasorleri_kur(QGroupBox* grup, QVBoxLayout* d);
    void _ofis_odeme_kur(QGroupBox* grup, QVBoxLayout* d);
    void _ofis_ebeyan_kur(QGroupBox* grup, QVBoxLayout* d);
    QWidget* _ofis_api_kur(QGroupBox* grup);
    QHBoxLayout* _ofis_api_zaman_kur(QWidget* api_kutu);
    void _kimlik_doldur();
    void _kimlik_kaydet(const QString& program);
    void _kimlik_sil(const QString& program);
    // "ac" (a login test; refused while required credentials are missing) or "kapat": sets
    // `oturum_istegi` and closes the dialog.
    void _oturum_istegi_kur(const QString& istek, const QString& program);
    void _tarayici_notunu_yaz();
    // One credential block per program with a robot connection.
    struct KimlikBlogu {
        QString program;
        QWidget* kap = nullptr;
        QMap<QString, QLineEdit*> kutular;       // field code → box
        QMap<QString, QLabel*> etiketler;        // field code → row label
        QMap<QString, QString> taban_etiketler;  // field code → label text without the stored mark
        QLabel* durum = nullptr;
        QPushButton *kaydet = nullptr, *sina = nullptr, *kapat = nullptr, *sil = nullptr;
    };
    QList<KimlikBlogu> kimlik_bloklari;
    KimlikBlogu* _kimlik_blogu(const QString& program);
    QLabel *tarayici_notu = nullptr, *baglantisiz_notu = nullptr;
    // "Ofis İşlemleri"
    void _beyan_doldur();
    void _beyan_klasoru_sec();
    void _beyan_varsayilan();
    void _beyan_tek_degisti(bool acik);
    void _mlist_doldur();
    void _mlist_sec();
    void _mlist_varsayilan();
    void _mlist_ac();
    void _buro_odeme_kaydet();
    void _ebeyan_doldur();
    void _ebeyan_kaydet();
    void _ebeyan_sil();
    void _api_doldur();
    void _api_zaman_gorunum();
    void _api_zaman_degisti();
    bool _api_kaydet();    // false on a refusal
    QString _api_sina();   // the sentence shown; empty when saving a typed key failed
    void _api_dvd_ac();
    void _api_otomatik();
    bool _api_kopyala();   // false without a stored key
    void _api_sil();
    // Delay of the clipboard clearing after "Anahtarı Kopyala"; below 0 the core's seconds.
    // Tests shorten it.
    static int pano_temizleme_ms;
    QLabel *etiket_beyan = nullptr, *etiket_beyan_son = nullptr, *etiket_mlist = nullptr;
    QPushButton *dugme_beyan_degistir = nullptr, *dugme_beyan_varsayilan = nullptr, *dugme_beyan_ac = nullptr;
    QPushButton *dugme_mlist_degistir = nullptr, *dugme_mlist_varsayilan = nullptr, *dugme_mlist_ac = nullptr;
    QCheckBox* kutu_beyan_tek = nullptr;
    QLineEdit *kutu_iban = nullptr, *kutu_alici = nullptr;
    QPushButton* dugme_odeme_kaydet = nullptr;
    QLabel* etiket_odeme = nullptr;
    QMap<QString, QLineEdit*> ebeyan_kutulari;  // field code → box
    QPushButton *dugme_ebeyan_kaydet = nullptr, *dugme_ebeyan_sil = nullptr;
    QLabel* etiket_ebeyan = nullptr;
    QWidget* api_kutu = nullptr;
    QLineEdit *kutu_api_anahtar = nullptr, *kutu_api_vkn = nullptr;
    QPushButton *dugme_api_otomatik = nullptr, *dugme_api_dvd = nullptr, *dugme_api_kaydet = nullptr,
                *dugme_api_sina = nullptr, *dugme_api_kopyala = nullptr, *dugme_api_sil = nullptr;
    QLabel *etiket_api = nullptr, *etiket_api_her = nullptr;
    QComboBox* kutu_api_kip = nullptr;
    QSpinBox *kutu_api_bas = nullptr, *kutu_api_bit = nullptr, *kutu_api_aralik = nullptr;

    // ---- Data folder, backups, diagnostics and demo (diyalog_ayarlar_veri.cpp) ----
    void _klasor_degistir();
    void _varsayilana_don();
    void _yedek_destek_kur(QGroupBox* grup);
    void _yedek_doldur();
    void _demo_doldur();
    // Runs the core move under a window-modal progress dialog; the move's failure is passed on.
    cekirdek::tasima::TasimaSonucu _verileri_tasi(const QString& eski, const QString& yeni);
    void _yedek_klasoru_sec();
    void _yedekten_don();
    void _tanilama_paketi();
    void _demo_kur();
    // Size text of the backup rows: "%.1f GB" from 1 GiB up, else "%.1f MB", decimal comma.
    static QString _mb(qint64 bayt);
    // Whether the move's progress is shown after file `yapilan` of `toplam`: every 25th and the last.
    static bool _ilerleme_gosterilir(int yapilan, int toplam);
    static constexpr int ILERLEME_ADIMI = 25;
    // Save chooser of the diagnostics package: (parent, title, proposed file, filter) → the
    // chosen file, empty when cancelled. Tests replace it; by default the system's dialog.
    using KayitSecici = std::function<QString(QWidget* ust, const QString& baslik, const QString& onerilen,
                                              const QString& suzgec)>;
    static KayitSecici kayit_secici;
    QLabel *etiket_yedek = nullptr, *etiket_demo = nullptr;
    QPushButton *dugme_geri_don = nullptr, *dugme_yedek_ac = nullptr, *dugme_yedek_klasoru = nullptr;
    QPushButton *dugme_tanilama = nullptr, *dugme_gunluk_ac = nullptr, *dugme_demo = nullptr;

    // ---- AI section (diyalog_ayarlar_yz.cpp) ----
    void _yz_kur(QGroupBox* grup);
    void _yz_doldur();
    void _maliyet_doldur();
    void _anahtar_kaydet();
    void _anahtar_sil();
    void _tavan_kaydet();
    void _yz_kaydini_doldur();  // once, while the section is built
    QLabel* etiket_yz_durum = nullptr;
    QLineEdit* kutu_anahtar = nullptr;
    QPushButton *dugme_anahtar_kaydet = nullptr, *dugme_anahtar_sil = nullptr, *dugme_tavan = nullptr;
    QDoubleSpinBox* kutu_tavan = nullptr;
    QLabel *etiket_harcama = nullptr, *etiket_tavan_notu = nullptr, *etiket_yz_ozet = nullptr;
    QTableWidget* tablo_yz = nullptr;

private:
    QGroupBox* _genel_kur();
    QGroupBox* _program_kur();
    QGroupBox* _nasil_kur();
    QGroupBox* _hakkinda_kur();
};

} // namespace arayuz
