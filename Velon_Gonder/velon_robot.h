#pragma once
// The Velon robot: one job per run, started as the mode `--velon-gonder` of the program's own
// executable (or by a person at a console with the same options). `main` makes the streams fit
// for a pipe, hands a tax-portal query over to the tax-portal robot, parses the options, sets
// the process-wide mode switches and calls one job; its result is the exit code of the run.
//
// The jobs are reached through `isler()`, one callable each, so that the dispatch can be
// exercised with recording stand-ins. A job that this build does not have yet stops with
// "DURDU: bu iş bu sürümde henüz yok." (exit code 1).
#include "Cekirdek/velon/velon_gonder.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace velon_robot {

// Exit codes the application acts on (the same values as the application's `velon_gonder`).
inline constexpr int OTURUM_ACIK = cekirdek::velon_gonder::OTURUM_ACIK;
inline constexpr int OTURUM_PENCERE_YOK = cekirdek::velon_gonder::OTURUM_PENCERE_YOK;
inline constexpr int OTURUM_GIRIS_YOK = cekirdek::velon_gonder::OTURUM_GIRIS_YOK;
inline constexpr int ARGUMAN_HATASI = 2;

inline const QString HENUZ_YOK = QStringLiteral("DURDU: bu iş bu sürümde henüz yok.");
inline const QString GIB_YOK = QStringLiteral("HATA: GİB sorgu robotu bu kurulumda yok.");
inline const QString GIB_SORGU = QStringLiteral("--gib-sorgu");

// The process-wide mode switches, set once before the job starts and read by the page
// toolkit, the browser and window code and the jobs.
struct Kipler {
    bool ARKA_PLAN = false;        // background job: the window is hidden when the job attaches
    bool GIZLI = false;            // the window is hidden; nobody can be asked
    bool SORMADAN = false;         // no confirmation; nobody can be asked
    bool CAPTCHA_KOPRUSU = false;  // a security code is asked through the caller
    std::optional<bool> EKRAN_DISI;  // the window is off-screen or minimised; measured at first need
    int BAGLANMA_PORTU = 9222;     // the DevTools port of the robot's window
};
Kipler& kipler();

// The extra fields of a report kind: name to text, in the order they were built.
using EkAlanlar = QList<QPair<QString, QString>>;

// What the voucher upload receives.
struct GonderIstegi {
    QString sablon;  // the voucher file
    QString firma;
    QString vergi_no;
    QString donem;
    bool sormadan = false;
    bool kimliksiz = false;
    bool gizli = false;
    bool bagli = false;
    QString uye_no;
    QString sirket_id;
    bool captcha_koprusu = false;
};

// A browser the robot can start: display name and the key of `--tarayici`.
struct Tarayici {
    QString ad;
    QString anahtar;
};

// The jobs `main` calls (results are exit codes) and what the browser help and the upload's
// name resolution ask of the browser and company Parts.
struct Isler {
    std::function<int()> tarayici_yardimi;
    std::function<int()> oturum_kapat;
    std::function<int(bool ekranda)> pencere_konumla;
    std::function<int(const QString& tarayici, bool kimlikle, bool gizli)> oturum_ac;
    std::function<int()> oturum_tazele;
    std::function<int()> oturum_durumu;
    std::function<int(const QString& ara)> musterileri_listele;
    std::function<int(const QString& yol, const QString& yil, const QStringList& siniflar)> musteri_tablosu;
    std::function<int(const QString& tur, const QString& hedef, const QString& firma, const QString& donem,
                      const QString& sirket_id, const EkAlanlar& ek)>
        rapor_indir;
    std::function<int()> kimlik_tanimla;
    std::function<int()> ikifa_tanimla;
    std::function<int()> kimlik_unut;
    std::function<int(const GonderIstegi& istek)> gonder;
    // A voucher-file argument taken as a company folder name: (company folder, file found);
    // stops the run when it cannot be resolved.
    std::function<QPair<QString, QString>(const QString& ad)> sablon_bul;
    // The installed browsers and the saved choice (for the browser help).
    std::function<QList<Tarayici>()> bulunan_tarayicilar;
    std::function<std::optional<Tarayici>()> kayitli_tarayici;
};
// The jobs in use; tests replace members and put them back with `isleri_sifirla`.
Isler& isler();
void isleri_sifirla();

// The tax-portal robot's entry: every argument behind a leading `--gib-sorgu`, unchanged.
// Registered by the tax-portal robot; without one the hand-over prints GIB_YOK and gives 2.
using GibGirisi = std::function<int(const QStringList& argv)>;
GibGirisi& gib_sorgu_girisi();

// The browser help: why a Velon open in the user's own browser cannot be used, the browsers
// found and the saved choice. Returns 0.
int tarayici_yardimi();

// The extra fields `main` passes to the report kind, built from the parsed options.
struct Secimler;
EkAlanlar ek_alanlar(const QString& tur, const Secimler& s);

// Runs one robot job with `argv` (the arguments behind `--velon-gonder`); returns its exit
// code. A stop raised with a message writes it to standard error and gives 1.
int main(const QStringList& argv);

} // namespace velon_robot
