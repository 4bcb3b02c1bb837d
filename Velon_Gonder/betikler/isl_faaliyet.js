// The company's default activity code from the quick-voucher page: the digits after
// defaultFaaliyetKod and "=" (blanks and one quote allowed between); empty when absent or on
// any failure. arguments: the callback.
var bitti = arguments[arguments.length - 1];
try {
  fetch('hizliFisPopUp.do?r=' + Math.random(), {credentials: 'same-origin'})
    .then(function (c) { return c.arrayBuffer(); })
    .then(function (b) {
      var m = /defaultFaaliyetKod\s*=\s*['"]?\s*(\d+)/.exec(new TextDecoder('utf-8').decode(b));
      bitti(m ? m[1] : '');
    })
    .catch(function () { bitti(''); });
} catch (e) {
  bitti('');
}
