// Sets the separator box to ";" and tells the page, as a person's choice would.
// Whether the box exists.
var a = document.getElementById('AYRAC');
if (!a) return false;
a.value = ';';
try { a.dispatchEvent(new Event('change', {bubbles: true})); } catch (e) {}
return true;
