// The page's sound output on the audio thread: plays the blocks the page sends, in order,
// and asks for more before it runs dry. The audio thread cannot reach the program's memory,
// so the page pulls the DMA on its own thread and posts the samples here.
class BroadsideOutput extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const opts = (options && options.processorOptions) || {};
    this.target = opts.target || 2048; // frames to hold ahead
    this.queue = []; // [left, right] Float32Array pairs
    this.offset = 0; // frames of queue[0] already played
    this.queued = 0; // frames held
    this.asked = false; // a request is on its way
    this.port.onmessage = (e) => {
      this.queue.push([e.data.left, e.data.right]);
      this.queued += e.data.left.length;
      this.asked = false;
    };
  }

  process(inputs, outputs) {
    const out = outputs[0];
    const left = out[0];
    const right = out[1] || out[0];
    let i = 0;
    while (i < left.length && this.queue.length > 0) {
      const [l, r] = this.queue[0];
      const n = Math.min(left.length - i, l.length - this.offset);
      left.set(l.subarray(this.offset, this.offset + n), i);
      right.set(r.subarray(this.offset, this.offset + n), i);
      i += n;
      this.offset += n;
      this.queued -= n;
      if (this.offset === l.length) {
        this.queue.shift();
        this.offset = 0;
      }
    }
    // Ran dry: silence until the page catches up.
    left.fill(0, i);
    if (right !== left) right.fill(0, i);
    if (!this.asked && this.queued < this.target) {
      this.asked = true;
      this.port.postMessage({ frames: this.target * 2 - this.queued });
    }
    return true;
  }
}

registerProcessor('broadside-output', BroadsideOutput);
