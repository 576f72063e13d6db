CREATE OR REPLACE PROCEDURE pp_parameter_fit ( vrate DECIMAL(6, 3), vcode VARCHAR(4), vflag CHAR, vwhen TIMESTAMP(0),
  vshare INT, vwhole INT, INOUT vpct DECIMAL(5, 2) DEFAULT NULL, INOUT vout VARCHAR(100) DEFAULT NULL) AS $$
BEGIN
  vrate := CAST(vrate AS NUMERIC(6,3));
  vcode := CAST(vcode AS VARCHAR(4));
  vflag := CAST(vflag AS CHAR(1));
  vwhen := date_trunc('minute', CAST(vwhen AS TIMESTAMP) + INTERVAL '30.001 second');
  vpct := CAST(vpct AS NUMERIC(5,2));
  vout := CAST(vout AS VARCHAR(100));
  vpct := CAST(decimal_quotient(100.0 * vshare, vwhole, 12) AS NUMERIC(5,2));
  vout := CAST(vrate AS VARCHAR(20)) || '|' || vcode || '|' || RPAD(vflag, 1) || '|' || LEFT(TO_CHAR (vwhen, 'YYYY-MM-DD HH24:MI:SS'), 16);
END;
$$ LANGUAGE plpgsql;
