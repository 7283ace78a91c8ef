// The e-mail link sign-in check, run every 5 s while `pending_cloud_verification` is "true".

/** One check-login request. Does nothing yet: cloud sign-in arrives with the cloud account subsystem. */
export async function checkPendingSignIn(): Promise<void> {}
