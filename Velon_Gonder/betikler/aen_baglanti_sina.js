// The connection program's version file on this computer, asked straight from the page:
// "OK <status>", "HATA <failure>" or, after 8 s without an answer, "ASILI (8 sn cevap yok)".
// arguments: port, time in milliseconds, callback.
var bitti = arguments[arguments.length - 1], tamam = false;
function son(m) { if (!tamam) { tamam = true; bitti(m); } }
setTimeout(function () { son('ASILI (8 sn cevap yok)'); }, 8000);
try {
  fetch('http://127.0.0.1:' + arguments[0] + '/test.json?t=' + arguments[1], {cache: 'no-store'})
    .then(function (r) { son('OK ' + r.status); }, function (e) { son('HATA ' + e); });
} catch (e) {
  son('HATA ' + e);
}
