// The server time the daily rewards count days by: ISO 8601 in UTC, as plain text, so the
// device clock cannot move a claim to another day.
const { onRequest } = require("firebase-functions/v2/https");

exports.date = onRequest((request, response) => {
  if (request.method !== "GET") {
    response.status(405).set("Allow", "GET").send("GET only");
    return;
  }
  response.set("Cache-Control", "no-store");
  response.type("text/plain").send(new Date().toISOString());
});
