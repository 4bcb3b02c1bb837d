// The classic switch on a found company box: selects the option of this visible text (none:
// the selection stays), then tells the page as a person's choice would.
// arguments: select element, option text (may be empty).
var k = arguments[0], metin = arguments[1];
if (metin) {
  for (var i = 0; i < k.options.length; i++) {
    if (String(k.options[i].text).trim() === metin) { k.selectedIndex = i; break; }
  }
}
k.dispatchEvent(new Event('change', {bubbles: true}));
try { if (typeof loadDonem === 'function') loadDonem(); } catch (e) {}
try { if (typeof showButton === 'function') showButton(); } catch (e) {}
return true;
