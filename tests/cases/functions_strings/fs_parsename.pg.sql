CREATE OR REPLACE PROCEDURE fs_parsename ( vip VARCHAR(15), vname VARCHAR(200), INOUT vnumber BIGINT DEFAULT NULL, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  vip := CAST(vip AS VARCHAR(15));
  vname := CAST(vname AS VARCHAR(200));
  vnumber := CAST(trunc_for_int(PARSENAME(vip, 4)) AS BIGINT) * 16777216 + CAST(trunc_for_int(PARSENAME(vip, 3)) AS INT) * 65536
    + CAST(trunc_for_int(PARSENAME(vip, 2)) AS INT) * 256 + CAST(trunc_for_int(PARSENAME(vip, 1)) AS INT);
  OPEN cur FOR SELECT PARSENAME(vname, 1) AS object_name, CASE WHEN PARSENAME(vname, 2) IS NULL THEN 1 ELSE 0 END AS no_schema,
    PARSENAME(vname, 3) AS database_name, PARSENAME(vname, 4) AS server_name,
    CASE WHEN PARSENAME(vname, 5) IS NULL THEN 1 ELSE 0 END AS no_fifth;
END;
$$ LANGUAGE plpgsql;
