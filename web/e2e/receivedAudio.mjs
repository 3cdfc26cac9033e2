/**
 * The loudest and the quietest RMS level (dBFS, 100 ms blocks) of the remote audio a page
 * receives, over `ms`: the page's audio elements are where the client puts every voice it
 * hears. Runs inside the page.
 * @param {number} ms
 */
export async function measureReceivedAudio(ms) {
  const streams = [...document.querySelectorAll("audio")]
    .map((element) => element.srcObject)
    .filter((source) => source instanceof MediaStream)
    .filter((stream) => stream.getAudioTracks().length > 0);
  if (streams.length === 0)
    return { streams: 0, loudest: -200, quietest: -200 };
  const context = new AudioContext();
  const analyser = new AnalyserNode(context, { fftSize: 4096 });
  for (const stream of streams)
    context.createMediaStreamSource(stream).connect(analyser);
  const block = new Float32Array(analyser.fftSize);
  const levels = [];
  const end = performance.now() + ms;
  while (performance.now() < end) {
    await new Promise((resolve) => setTimeout(resolve, 100));
    analyser.getFloatTimeDomainData(block);
    let sum = 0;
    for (let i = 0; i < block.length; i += 1) sum += block[i] * block[i];
    levels.push(10 * Math.log10(sum / block.length + 1e-20));
  }
  await context.close();
  return {
    streams: streams.length,
    loudest: Math.max(...levels),
    quietest: Math.min(...levels),
  };
}

/**
 * The same, measured in a Playwright page.
 * @param {import("@playwright/test").Page} page @param {number} ms
 * @returns {Promise<{streams: number, loudest: number, quietest: number}>}
 */
export function receivedLevels(page, ms) {
  return page.evaluate(measureReceivedAudio, ms);
}
