CREATE OR REPLACE PROCEDURE fx_report_list(INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
OPEN cur FOR SELECT p.name AS ProcedureName,
       (SELECT CASE WHEN count(*) > 0 THEN xmlelement(name "Params", xmlagg(xmlelement(name "Param", xmlattributes(par.name AS "ParamName",
               UPPER(par.type_name) AS "ParamType")) ORDER BY par.pos NULLS FIRST)) END
        FROM fx_proc_params par
        JOIN fx_procs p2 ON p2.proc_id = par.proc_id
        WHERE par.proc_id = p.proc_id) Params
FROM fx_procs p
ORDER BY p.proc_id NULLS FIRST;
END;
$$ LANGUAGE plpgsql;
