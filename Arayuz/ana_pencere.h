#pragma once
// The main window of the desktop program, with the job slot: one user job at a time on a
// worker thread, behind a window-modal progress dialog, recorded in the task store.
#include "Arayuz/parca_bildirim.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

class QProgressDialog;

namespace arayuz {

namespace isciler {
class _Isci;
class IsYurutucu;
} // namespace isciler

// Texts of the job slot.
inline constexpr char IS_SURUYOR[] = "Bir işlem hâlâ çalışıyor, bitmesini bekleyin.";
inline constexpr char HAZIRLANIYOR[] = "Hazırlanıyor…";
inline constexpr char ATLANIYOR[] = "Atlanıyor — süren istek bitince durur…";
inline constexpr char ATLA[] = "Atla";
inline constexpr char TAMAMLANAMADI[] = "İşlem tamamlanamadı";
inline constexpr char DUZEN_DUGMESI[] = "Ekstre Düzenini Tanımla…";
inline constexpr char GUNLUK_DUGMESI[] = "Günlük Klasörünü Aç";
inline constexpr char DUZEN_KAYDEDILDI[] =
    "Ekstre düzeni kaydedildi — bu banka artık okunabiliyor. İşlemi yeniden çalıştırın.";
// An action whose part of the program is not built yet ("%1": its label).
inline constexpr char HENUZ_HAZIR_DEGIL[] = "Bu bölüm henüz hazır değil: %1";
inline constexpr int TAMAMLANDI_MS = 10000;

class AnaPencere : public QMainWindow, public parca_bildirim::BildirimAlicisi {
    Q_OBJECT
public:
    explicit AnaPencere(QWidget* ust = nullptr);
    ~AnaPencere() override;

    // The notification entry of every screen: the message goes to the strip at the level; the
    // status bar then shows only the open company, or "Hazır".
    void bildir(const QString& mesaj, const QString& seviye = QString::fromLatin1(parca_bildirim::OK)) override;
    parca_bildirim::BildirimSeridi* bildirim_seridi() const { return bildirim_; }

    // ---- The job slot ----
    using BittiFn = std::function<void(const QVariant& sonuc)>;
    // Runs the job worker `isci` (taken over; dropped when refused). `firma`: the company key
    // or the label of an office-wide job; `etiket`: the job's short label; `bitti_fn`: the
    // result handler; `gorev_no`: an existing (chat-planned) task; `iptal_fn`: raises the
    // worker's cancel flag and gives the dialog a skip button reading `iptal_metni`. False
    // when refused because a job runs.
    bool _basla(isciler::_Isci* isci, const QString& firma, const QString& etiket, BittiFn bitti_fn,
                std::optional<int> gorev_no = std::nullopt, std::function<void()> iptal_fn = {},
                const QString& iptal_metni = QString::fromUtf8(ATLA));
    // Busy: the executor of the last job exists and its thread runs.
    bool is_suruyor() const;

    void _ilerleme_iptal();
    void _is_bitti(const QVariant& sonuc);
    void _is_hata(const QString& mesaj);
    void _gorev_sonuclandi(int no, const QVariant& sonuc, const std::optional<QString>& hata = std::nullopt);
    void _ilerleme(int yuzde, const QString& mesaj);
    void _ilerlemeyi_kapat();
    void _firma_hazirla(const QString& ad);
    void _uyari_bildir(const QString& mesaj);

    // The notice after a produced voucher file, at UYARI.
    template <class Sonuc>
    void _yayin_bildir(const Sonuc& sonuc, const QString& ek = {}) {
        bildir(yayin_bildirimi(sonuc.yayin_durumu, sonuc.yayin_adi, ek), QString::fromLatin1(parca_bildirim::UYARI));
    }
    // Its text from the publication state and name.
    static QString yayin_bildirimi(const QString& yayin_durumu, const QString& yayin_adi, const QString& ek = {});

    // The error dialog of every slot job.
    void _hata(const QString& mesaj);
    // The path of an unreadable PDF statement named in an error text, or empty.
    static QString okunamayan_ekstre(const QString& mesaj);
    void ekstre_duzeni_tanimla(const QString& yol);

    // Step lines and structured progress of the Velon job strip.
    void _is_durumu(const QString& mesaj);
    void _is_ilerleme(const QVariantMap& veri);

    QPointer<isciler::IsYurutucu> yurutucu;
    QPointer<QProgressDialog> ilerleme_penceresi;
    int calisan_gorev = 0;  // 0: no task yet
    std::optional<qint64> _is_t0;  // monotonic ms
    QString _is_etiketi;
    std::function<void()> _iptal_fn;

    // The upload chain's state (its steps come with the batch jobs).
    QString _zincir_firma;
    bool _zincir_uretimde = false;
    QString _son_toplu_firma;  // company of the last batch result
    void _zincir_adimi();

protected:
    void closeEvent(QCloseEvent* olay) override;

private:
    // The status bar's resting text: the open company on the company page, else "Hazır".
    QString _dinlenme_metni() const;

    parca_bildirim::BildirimSeridi* bildirim_;
    QString _son_tamamlandi;  // the last completion text of the status bar
};

} // namespace arayuz
