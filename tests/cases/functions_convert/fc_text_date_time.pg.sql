CREATE OR REPLACE  FUNCTION fc_text_date_time (vdmy VARCHAR(30), vmdy VARCHAR(30), vymd VARCHAR(30)) RETURNS VARCHAR(300) AS $$
  DECLARE v_sep CHAR(1) = '|';
BEGIN
  vdmy := CAST(vdmy AS VARCHAR(30));
  vmdy := CAST(vmdy AS VARCHAR(30));
  vymd := CAST(vymd AS VARCHAR(30));
  RETURN TO_CHAR (datetime_round(CAST(TO_TIMESTAMP(vdmy, 'DD/MM/YYYY HH24:MI:SS.MS') AS TIMESTAMP)), 'YYYY-MM-DD HH24:MI:SS.MS') || RPAD(v_sep, 1)
    || TO_CHAR (datetime_round(CAST(TO_TIMESTAMP(REPLACE(vdmy, '/', '.'), 'dd.mm.yyyy HH24:MI:SS.MS') AS TIMESTAMP)), 'YYYY-MM-DD HH24:MI:SS.MS') || RPAD(v_sep, 1)
    || TO_CHAR (datetime_round(CAST(TO_TIMESTAMP(REPLACE(vdmy, '/', '-'), 'DD-MM-YYYY HH24:MI:SS.MS') AS TIMESTAMP)), 'YYYY-MM-DD HH24:MI:SS.MS') || RPAD(v_sep, 1)
    || TO_CHAR (datetime_round(CAST(TO_TIMESTAMP(vmdy, 'MM/DD/YYYY HH24:MI:SS.MS') AS TIMESTAMP)), 'YYYY-MM-DD HH24:MI:SS.MS') || RPAD(v_sep, 1)
    || TO_CHAR (datetime_round(CAST(TO_TIMESTAMP(REPLACE(vmdy, '/', '-'), 'MM-DD-YYYY HH24:MI:SS.MS') AS TIMESTAMP)), 'YYYY-MM-DD HH24:MI:SS.MS') || RPAD(v_sep, 1)
    || TO_CHAR (datetime_round(CAST(TO_TIMESTAMP(vymd, 'YYYY/MM/DD HH24:MI:SS.MS') AS TIMESTAMP)), 'YYYY-MM-DD HH24:MI:SS.MS') || RPAD(v_sep, 1)
    || TO_CHAR (datetime_round(CAST(TO_TIMESTAMP(REPLACE(vymd, '/', '-'), 'YYYY-MM-DD HH24:MI:SS.MS') AS TIMESTAMP)), 'YYYY-MM-DD HH24:MI:SS.MS') || RPAD(v_sep, 1)
    || TO_CHAR (datetime_round(CAST(TO_TIMESTAMP(REPLACE(vymd, '/', ''), 'YYYYMMDD HH24:MI:SS.MS') AS TIMESTAMP)), 'YYYY-MM-DD HH24:MI:SS.MS') || RPAD(v_sep, 1)
    || CAST(TO_CHAR(TO_TIMESTAMP(fraction_cut_to_six(REPLACE(vymd, '/', '.')), 'YYYY.MM.DD HH24:MI:SS.US'), 'YYYY-MM-DD HH24:MI:SS.FF6"0"') AS VARCHAR(23)) || RPAD(v_sep, 1)
    || TO_CHAR (TO_DATE(vdmy, 'DD/MM/YYYY HH24:MI:SS.MS'), 'YYYY-MM-DD');
END;
$$ LANGUAGE plpgsql;
