// A small driver for headless Chromium over its DevTools protocol: start it, open a page, send
// commands, collect the page's console, dispatch touches, take screenshots. Node 20 with
// --experimental-websocket; no packages needed.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export class Browser {
  static async Start(extraArguments = []) {
    const profile = mkdtempSync(join(tmpdir(), "uf-browser-"));
    const child = spawn("chromium", ["--headless=new", "--no-sandbox", "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader", "--remote-debugging-port=0", `--user-data-dir=${profile}`,
      "--window-size=1280,720", "--no-first-run", "--mute-audio", "--autoplay-policy=no-user-gesture-required",
      ...extraArguments, "about:blank"], { stdio: ["ignore", "ignore", "pipe"] });
    const address = await new Promise((resolve, reject) => {
      let text = "";
      const timer = setTimeout(() => reject(new Error("chromium did not start: " + text)), 30000);
      child.stderr.on("data", (chunk) => {
        text += chunk;
        const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
        if (m) { clearTimeout(timer); resolve(m[1]); }
      });
      child.on("exit", (code) => reject(new Error(`chromium ended (${code}): ${text}`)));
    });
    const browser = new Browser(child, profile, new WebSocket(address));
    await new Promise((resolve, reject) => {
      browser.socket.onopen = resolve;
      browser.socket.onerror = () => reject(new Error("cannot reach chromium at " + address));
    });
    return browser;
  }

  constructor(child, profile, socket) {
    this.child = child;
    this.profile = profile;
    this.socket = socket;
    this.nextId = 1;
    this.waiting = new Map();
    this.console = [];
    socket.onmessage = (event) => this.Receive(JSON.parse(event.data));
  }

  Receive(message) {
    if (message.id && this.waiting.has(message.id)) {
      const { resolve, reject, method } = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
    } else if (message.method === "Runtime.consoleAPICalled") {
      this.console.push(message.params.args.map((a) => a.value ?? a.description ?? "").join(" "));
    } else if (message.method === "Runtime.exceptionThrown") {
      this.console.push("exception: " + (message.params.exceptionDetails.exception?.description ??
        message.params.exceptionDetails.text));
    }
  }

  Send(method, params = {}) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (this.session && !method.startsWith("Target.")) message.sessionId = this.session;
    this.socket.send(JSON.stringify(message));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject, method }));
  }

  async Open(url) {
    if (!this.session) {
      const { targetId } = await this.Send("Target.createTarget", { url: "about:blank" });
      ({ sessionId: this.session } = await this.Send("Target.attachToTarget", { targetId, flatten: true }));
      await this.Send("Runtime.enable");
      await this.Send("Page.enable");
      await this.Send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
      // A phone held sideways, at the size the game's layouts are drawn for.
      await this.Send("Emulation.setDeviceMetricsOverride", { width: 1280, height: 720, deviceScaleFactor: 1,
        mobile: true, screenOrientation: { type: "landscapePrimary", angle: 90 } });
    }
    this.console = [];
    await this.Send("Page.navigate", { url });
  }

  async Evaluate(expression) {
    const result = await this.Send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true });
    if (result.exceptionDetails) throw new Error("page: " + (result.exceptionDetails.exception?.description ??
      result.exceptionDetails.text));
    return result.result.value;
  }

  // Polls the page until the expression is truthy; fails with the page's console after `seconds`.
  async WaitFor(expression, seconds, what) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const value = await this.Evaluate(expression).catch(() => undefined);
      if (value) return value;
      if (Date.now() > until) throw new Error(`${what}: not within ${seconds} s; page said:\n  ` +
        this.console.slice(-20).join("\n  "));
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  async Touch(type, points) {
    await this.Send("Input.dispatchTouchEvent", { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
  }

  async Screenshot() {
    const { data } = await this.Send("Page.captureScreenshot", { format: "png" });
    return Buffer.from(data, "base64");
  }

  async Close() {
    try { this.socket.close(); } catch (e) { /* already gone */ }
    if (this.child.exitCode === null && this.child.signalCode === null) {
      const ended = new Promise((resolve) => this.child.once("exit", resolve));
      this.child.kill("SIGKILL");
      await ended;
    }
    // Chromium's helper processes may still be letting go of the profile for a moment.
    rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
}
