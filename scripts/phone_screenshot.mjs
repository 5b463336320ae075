// A picture of the web build on a 390 x 844 phone at device scale 3, playing from a given save file.
//   node scripts/phone_screenshot.mjs SAVE_FILE OUT.png [SECONDS]
// Needs the site in build-web/site (./play --web --no-serve) and playwright-core in build-web/npm (./test).
import fs from 'node:fs';

import { OpenBrowser, OpenPhonePage, PutSaveCopy, SaveCopy, Settings } from '../web/tests/harness.mjs';

const [savePath, outPath, seconds = '3'] = process.argv.slice(2);
if (!savePath || !outPath) {
    console.error('usage: node scripts/phone_screenshot.mjs SAVE_FILE OUT.png [SECONDS]');
    process.exit(2);
}
const session = await OpenBrowser(Settings());
try {
    const phone = await OpenPhonePage(session.browser, session.url, PutSaveCopy, SaveCopy(fs.readFileSync(savePath)));
    await phone.page.waitForTimeout(Number(seconds) * 1000);
    await phone.page.screenshot({path: outPath});
    if (phone.errors.length) console.error(phone.errors.join('\n'));
} finally {
    await session.Close();
}
