// Decodes a consent string with IAB's own code and prints its fields as JSON, for the consent
// tests: node iab_decode.cjs tc|gpp STRING (NODE_PATH: the folder scripts/setup_iab.sh prints).
const [kind, text] = process.argv.slice(2);
const list = (vector) => Array.from(vector.values());
if (kind === 'tc') {
  const m = require('@iabtcf/core').TCString.decode(text);
  console.log(JSON.stringify({
    version: m.version, created: m.created.getTime(), lastUpdated: m.lastUpdated.getTime(),
    cmpId: m.cmpId, cmpVersion: m.cmpVersion, consentScreen: m.consentScreen,
    consentLanguage: m.consentLanguage, vendorListVersion: m.vendorListVersion,
    policyVersion: m.policyVersion, isServiceSpecific: m.isServiceSpecific,
    useNonStandardTexts: m.useNonStandardStacks, purposeOneTreatment: m.purposeOneTreatment,
    publisherCountryCode: m.publisherCountryCode, specialFeatureOptins: list(m.specialFeatureOptins),
    purposeConsents: list(m.purposeConsents), purposeLegitimateInterests: list(m.purposeLegitimateInterests),
    vendorConsents: list(m.vendorConsents), vendorLegitimateInterests: list(m.vendorLegitimateInterests),
    vendorsDisclosed: list(m.vendorsDisclosed),
  }));
} else if (kind === 'gpp') {
  const m = new (require('@iabgpp/cmpapi').GppModel)(text);
  console.log(JSON.stringify({ sectionIds: m.getSectionIds(), usnat: m.getSection('usnat') }));
} else {
  console.error('usage: node iab_decode.cjs tc|gpp STRING');
  process.exit(2);
}
