CREATE OR REPLACE PROCEDURE uv_deposit ( vid INT, vamount DECIMAL(10,2), INOUT vprev DECIMAL(10,2) DEFAULT NULL, INOUT vnote VARCHAR(20) DEFAULT NULL) AS $$
DECLARE update_row RECORD;
BEGIN
  vamount := CAST(vamount AS NUMERIC(10,2));
  vprev := CAST(vprev AS NUMERIC(10,2));
  vnote := CAST(vnote AS VARCHAR(20));
  PERFORM FROM uv_accounts WHERE id = vid FOR UPDATE;
  FOR update_row IN UPDATE uv_accounts
    SET balance = balance + vamount
    FROM (SELECT deleted_row.ctid, deleted_row FROM uv_accounts AS deleted_row) AS deleted (deleted_ctid, deleted_row) WHERE id = vid AND uv_accounts.ctid = deleted.deleted_ctid RETURNING (deleted.deleted_row).balance AS c1 LOOP vprev := update_row.c1; vnote := CASE WHEN vprev < 0 THEN 'was overdrawn' END; END LOOP;
END;
$$ LANGUAGE plpgsql;
