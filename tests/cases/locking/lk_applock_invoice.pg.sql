CREATE OR REPLACE PROCEDURE lk_applock_invoice ( vcustomer INT, INOUT cur refcursor DEFAULT NULL) AS $$
  DECLARE v_r INT; v_no INT;
BEGIN
  v_r := sp_getapplock(resource => 'invoice_no', lockmode => 'Exclusive', lockowner => 'Session', locktimeout => -1);
  SELECT trunc_for_int(COALESCE(MAX(invoice_no), 0) + 1) INTO v_no FROM lk_ai_invoices;
  INSERT INTO lk_ai_invoices (invoice_no, customer) VALUES (v_no, vcustomer);
  PERFORM sp_releaseapplock(resource => 'invoice_no', lockowner => 'Session');
  OPEN cur FOR SELECT v_no AS invoice_no, v_r AS code;
END;
$$ LANGUAGE plpgsql;
