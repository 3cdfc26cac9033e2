import {
  RTCPeerConnection,
  RTCRtpCodecParameters,
  useAbsSendTime,
  useAudioLevelIndication,
  useSdesMid,
  useVP8,
} from "werift";

// Peer connections of the media server. Everything stays on loopback: werift would otherwise
// gather candidates on every interface and ask a public STUN server, which this machine must
// never reach.

export const OPUS_CLOCK_RATE = 48000;
export const OPUS_PAYLOAD_TYPE = 111;

const OPUS = () =>
  new RTCRtpCodecParameters({
    mimeType: "audio/opus",
    clockRate: OPUS_CLOCK_RATE,
    channels: 2,
    payloadType: OPUS_PAYLOAD_TYPE,
    parameters: "minptime=10;useinbandfec=1",
    rtcpFeedback: [],
  });

const GATHERING_LIMIT_MS = 2000;

export function createPeer() {
  return new RTCPeerConnection({
    codecs: { audio: [OPUS()], video: [useVP8()] },
    headerExtensions: {
      audio: [useSdesMid(), useAbsSendTime(), useAudioLevelIndication()],
      video: [],
    },
    iceServers: [],
    iceLite: true,
    iceUseIpv4: false,
    iceUseIpv6: false,
    iceAdditionalHostAddresses: ["127.0.0.1"],
    iceInterfaceAddresses: { udp4: "127.0.0.1" },
  });
}

/** Waits until the peer has its candidates, so the description it sends carries them. */
export async function gathered(peer) {
  if (peer.iceGatheringState === "complete") return;
  await new Promise((resolve) => {
    const timer = setTimeout(finish, GATHERING_LIMIT_MS);
    const subscription = peer.iceGatheringStateChange.subscribe((state) => {
      if (state === "complete") finish();
    });
    function finish() {
      clearTimeout(timer);
      subscription.unSubscribe();
      resolve(undefined);
    }
  });
}

/** A description as the signalling protocol carries it: the peer's current one, with candidates. */
export function currentDescription(peer) {
  const description = peer.localDescription;
  if (!description) throw new Error("no local description");
  return { type: description.type, sdp: description.sdp };
}
