// A network receipt printer for the real-window checks: port 9100 on a loopback address of its
// own (the cash drawer kick goes to port 9100), keeping the bytes of each connection.
import { createServer } from 'node:net';

export async function startPrinter() {
  const part = () => 1 + Math.floor(Math.random() * 254);
  const host = `127.${part()}.${part()}.${part()}`;
  const jobs = [];
  const server = createServer((socket) => {
    const chunks = [];
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('close', () => jobs.push(Buffer.concat(chunks)));
    socket.on('error', () => socket.destroy());
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(9100, host, resolve);
  });
  return { host, jobs, close: () => new Promise((resolve) => server.close(resolve)) };
}
