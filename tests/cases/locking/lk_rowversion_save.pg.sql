CREATE OR REPLACE PROCEDURE lk_rowversion_save ( vdoc_id INT, vbody VARCHAR(100), vrow_ver BYTEA) AS $$
DECLARE v_sqlrowcount INT;
BEGIN
  vbody := CAST(vbody AS VARCHAR(100));
  UPDATE lk_rv_docs SET body = vbody WHERE doc_id = vdoc_id AND row_ver = vrow_ver;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  IF v_sqlrowcount = 0 THEN RAISE EXCEPTION 'Row was changed by another user';
  END IF;
END;
$$ LANGUAGE plpgsql;
