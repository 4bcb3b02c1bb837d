// Submits the company and period of the top bar as its own "Tamam" does: true, an error text
// beginning "HATA: ", or nothing in a document without the box or the form function.
// arguments: period id.
var k = document.getElementById('SirketCombo');
if (!k || typeof formSubmit !== 'function') return null;
try {
  var d = document.getElementById('DonemCombo');
  if (d) d.value = arguments[0];
  if (typeof showButton === 'function') showButton();
  var olay = {preventDefault: function () {}, stopPropagation: function () {}, target: null, ctrlKey: false, shiftKey: false};
  formSubmit(olay, 0);
  return true;
} catch (e) {
  return 'HATA: ' + e;
}
