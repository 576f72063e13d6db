CREATE OR REPLACE PROCEDURE cp_seen ( vd DATE, vn INT, vs VARCHAR(30) = NULL, INOUT vtotal INT = NULL, INOUT return_status INT DEFAULT 0) AS $$
BEGIN
  return_status := 0;
  vs := CAST(vs AS VARCHAR(30));
  INSERT INTO cp_log (d, n, s, t) VALUES (vd, vn, vs, vtotal);
  vtotal := COALESCE(vtotal, 0) + vn;
  return_status := COALESCE(vn + 1, 0); RETURN;
END;
$$ LANGUAGE plpgsql;
