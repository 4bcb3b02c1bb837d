#pragma once
// The chat with the AI model: one conversation of many questions, text and images in, the
// answer streamed back piece by piece. The model learns the program's state through four
// tools: three read the company store and the produced reports, the fourth files a job as a
// task that waits for the user's approval. The store sits above this module and installs its
// readers (`firma_okuyuculari_ayarla`); without them the office has no companies. Nothing
// here writes rule files, teaches accounts, deletes files or starts a job; an approved task
// is run by the window with its ordinary starters.
//
// `sor` runs on the chat worker's thread; the conversation object belongs to the window, which
// lets one question run at a time. Every turn's cost goes to the month and the send log.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/hizmet/yapay_zeka.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace cekirdek::sohbet {

using altyapi::Json;
using yapay_zeka::SohbetHatasi;

// Limits of one question.
inline constexpr int _EN_COK_TUR = 8;        // request turns per question
inline constexpr int _EN_COK_GECMIS = 40;    // history messages kept before a new question
inline constexpr int _RAPOR_KIRP = 25000;    // characters of a report handed to the model
inline constexpr int _ZAMAN_ASIMI = 300;     // seconds of one chat request
inline constexpr int _EN_COK_TOKEN = 8192;   // output tokens per turn

inline const QString RED_CUMLESI = QStringLiteral("Model bu isteği yanıtlamayı reddetti.");
inline const QString TUR_SINIRI =
    QStringLiteral("(Araç döngüsü sınırına ulaşıldı — soruyu daraltıp tekrar deneyin.)");
inline const QString BOS_CEVAP = QStringLiteral("(boş cevap)");
inline const QString KIRPILDI = QStringLiteral("… (rapor uzun, kırpıldı)");

// Task kinds the model may file: key and label (the label names the task and its card).
const QList<QPair<QString, QString>>& GOREV_TURLERI();
// The label of a task kind, or the kind itself when it has none.
QString gorev_etiketi(const QString& tur);

// Report kinds and the marker in their file names.
const QList<QPair<QString, QString>>& RAPOR_IMLERI();

// The image extensions the chat takes (lower case, with the dot).
const QStringList& GORSEL_UZANTILARI();

// The system prompt and the tool definitions sent with every turn.
extern const QString _SISTEM;
const Json& ARACLAR();

// The answer to one question.
struct Cevap {
    QString metin;               // all text of the question's turns, joined
    double maliyet = 0;          // USD of this question's turns
    double toplam_maliyet = 0;   // the conversation's running total including this question
    int arac_sayisi = 0;         // tool calls made
    // "≈ $0.0123 (toplam $0.0456)".
    QString maliyet_metni() const;
};

using AkisFn = std::function<void(const QString& parca)>;
using AracBildirFn = std::function<void(const QString& ad, const Json& girdi)>;
// Files a task awaiting approval; its number, or 0 / nothing on failure.
using GorevIsteFn = std::function<std::optional<int>(const QString& tur, const QString& firma, const QString& gerekce)>;

class Sohbet {
public:
    Sohbet() = default;

    Json gecmis = Json::array();  // the Messages API history, oldest first
    double toplam_maliyet = 0;    // USD; kept across `sifirla`

    // Empties the history (not the running total).
    void sifirla();

    // Asks one question. Raises SohbetHatasi with a Turkish sentence (bad image, refusal,
    // service failure); a YapayZekaHatasi of the client set-up (no key, cap reached) passes
    // through. After any failure the history is as it was before the question.
    Cevap sor(const QString& metin, const QStringList& gorsel_yollari = {},
              const std::optional<Json>& baglam = std::nullopt, const AkisFn& akis = {},
              const AracBildirFn& arac_bildir = {}, const GorevIsteFn& gorev_iste = {});

    // Runs one tool by name; never raises (failures answer "HATA: …").
    QString _arac_calistir(const QString& ad, const Json& girdi, const GorevIsteFn& gorev_iste) const;
    QString _arac_gorev_olustur(const Json& girdi, const GorevIsteFn& gorev_iste) const;
    // Cuts old history so that at most 40 messages go in before the question, never inside
    // a turn of tool calls and results.
    void _gecmisi_buda();
};

// What the tools read of the company store, installed by the store at program start. Any
// reader may raise; a missing reader reads as an office without companies.
struct FirmaOkuyuculari {
    // The keys of all companies, in list order.
    std::function<QStringList()> firma_adlari;
    // The folded key under which a given name matches a listed one.
    std::function<QString(const QString& ad)> arama_anahtari;
    // The company list as `firmalari_listele` answers it (a JSON array).
    std::function<Json()> firmalari_listele;
    // The state of one listed company as `firma_durumu` answers it (a JSON object).
    std::function<Json(const QString& ad)> firma_durumu;
    // The folder of one listed company.
    std::function<QString(const QString& ad)> firma_dizini;
};
// Replaces the readers (an empty set removes them); safe from any thread.
void firma_okuyuculari_ayarla(FirmaOkuyuculari okuyucular);
// A copy of the readers in place.
FirmaOkuyuculari firma_okuyuculari();

// The tool functions (their result texts go to the model as they are).
QString _arac_firmalari_listele();
QString _arac_firma_durumu(const Json& girdi);
QString _arac_rapor_oku(const Json& girdi);
// The listed name for a given one: exact, else the first whose search key matches.
std::optional<QString> _firma_dogrula(const QString& ad);
// The newest Markdown report of a kind (key of RAPOR_IMLERI) in the company's output folder
// or its folder; empty when none.
QString _rapor_bul(const QString& firma_dizini, const QString& tur);
// A text written as a quoted literal: 'abc', or "it's" when it holds a single quote only.
QString temsil(const QString& s);

} // namespace cekirdek::sohbet
