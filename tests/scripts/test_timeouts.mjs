// Every test of a build folder has a timeout of its own, so a hung test fails with its name
// instead of stalling the run: node test_timeouts.mjs CTEST BUILD_FOLDER
import { execFileSync } from 'node:child_process';

const [ctest, folder] = process.argv.slice(2);
const listing = JSON.parse(execFileSync(ctest, ['--test-dir', folder, '--show-only=json-v1'],
  { encoding: 'utf8', maxBuffer: 256 * 1024 * 1024 }));
const untimed = listing.tests.filter(test => !(test.properties || []).some(
  property => property.name === 'TIMEOUT' && Number(property.value) > 0));
if (listing.tests.length === 0) {
  console.error(`no tests are registered in ${folder}`);
  process.exit(1);
}
if (untimed.length) {
  console.error(`${untimed.length} of ${listing.tests.length} tests have no timeout:`);
  for (const test of untimed) console.error(`  ${test.name}`);
  process.exit(1);
}
console.log(`all ${listing.tests.length} tests have a timeout`);
